// The walk one step up and to the right, wrapping at the block's edges, one step down
// after every n-th number; each target cell is still empty when the walk reaches it.
#include "core/indian_method.h"

void BuildIndianSquare(TSquareGrid& grid, std::uint16_t n)
{
    std::uint16_t row = 1;
    std::uint16_t column = n / 2 + 1;
    const std::uint32_t last = std::uint32_t{n} * n;
    // Counts down to the next multiple of n instead of dividing at every step.
    std::uint16_t untilDown = n;
    for (std::uint32_t k = 1; k <= last; ++k) {
        grid(row, column) = static_cast<std::int32_t>(k);
        if (--untilDown != 0) {
            row = row == 1 ? n : static_cast<std::uint16_t>(row - 1);
            column = column == n ? 1 : static_cast<std::uint16_t>(column + 1);
        } else {
            // After the last number this leaves row at n + 1, but the walk is over.
            ++row;
            untilDown = n;
        }
    }
}
