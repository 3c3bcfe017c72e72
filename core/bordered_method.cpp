// Successive borders: ring i holds the i-th run of small numbers and their complements,
// each number facing its complement across the ring, around a 3 x 3 core and the centre.
#include "core/bordered_method.h"

namespace {

// Puts value at the first cell and its complement at the second.
class TRingWriter {
public:
    TRingWriter(TSquareGrid& grid, std::int32_t complementBase) : Grid(grid), ComplementBase(complementBase) {}

    void Place(std::int32_t value, std::uint16_t row, std::uint16_t column, std::uint16_t facingRow,
               std::uint16_t facingColumn)
    {
        Grid(row, column) = value;
        Grid(facingRow, facingColumn) = ComplementBase - value;
    }

private:
    TSquareGrid& Grid;
    const std::int32_t ComplementBase;  // N + 1
};

void FillRing(TRingWriter& writer, std::uint16_t n, std::uint16_t i)
{
    const std::int32_t order = n;
    const std::uint16_t e = (n + 1) / 2;
    const std::uint16_t d = (n - 1) / 2;
    const std::uint16_t h = n + 1 - i;
    const std::int32_t l = 2 * (i - 1) * h + 1;
    const std::int32_t base = l + 2 * (d - i);

    // a: top row, left half; the bottom row gets the complements.
    for (std::uint16_t j = i + 1; j <= e; ++j)
        writer.Place(l + 2 * (j - i - 1), i, j, h, j);
    // b: the middle row's ends.
    writer.Place(base + 2, e, i, e, h);
    // c: bottom row, right half; the top row gets the complements.
    for (std::uint16_t j = e + 1; j <= n - i; ++j)
        writer.Place(base + 4 + 2 * (j - e - 1), h, j, i, j);
    // d: right column upwards from the bottom-right corner, whose complement is the top-left one.
    writer.Place(l + 1, h, h, i, i);
    for (std::uint16_t r = h - 1; r >= e + 1; --r)
        writer.Place(l + 1 + 2 * (h - r), r, h, r, i);
    // e: left column upwards, above the middle row.
    for (std::uint16_t r = d; r >= i + 1; --r)
        writer.Place(base + 3 + 2 * (d - r), r, i, r, h);
    // f: the two corners left.
    writer.Place(2 * i * (order - i), h, i, i, h);
}

// The 3 x 3 square of the Indian method raised by k, at rows and columns top..top + 2.
void FillCore(TSquareGrid& grid, std::uint16_t top, std::int32_t k)
{
    grid(top, top) = k + 8;
    grid(top, top + 1) = k + 1;
    grid(top, top + 2) = k + 6;
    grid(top + 1, top) = k + 3;
    grid(top + 1, top + 2) = k + 7;
    grid(top + 2, top) = k + 4;
    grid(top + 2, top + 1) = k + 9;
    grid(top + 2, top + 2) = k + 2;
}

}  // namespace

void BuildBorderedSquare(TSquareGrid& grid, std::uint16_t n)
{
    const std::int32_t largest = std::int32_t{n} * n;
    const std::uint16_t d = (n - 1) / 2;
    const std::uint16_t e = (n + 1) / 2;

    TRingWriter writer(grid, largest + 1);
    for (std::uint16_t i = 1; i < d; ++i)
        FillRing(writer, n, i);
    if (d >= 1)
        FillCore(grid, d, (largest - 9) / 2);
    grid(e, e) = (largest + 1) / 2;
}
