// The square grid every run builds into, and the arithmetic of a square's size.
#pragma once

#include <array>
#include <cstdint>

// Orders are odd, from 1 to MaxOrder.
inline constexpr std::uint16_t MaxOrder = 299;

// A fixed MaxOrder x MaxOrder table of cells addressed (row, column), both from 1.
class TSquareGrid {
public:
    std::int32_t& operator()(std::uint16_t row, std::uint16_t column) { return Cells[row - 1][column - 1]; }
    const std::int32_t& operator()(std::uint16_t row, std::uint16_t column) const { return Cells[row - 1][column - 1]; }

private:
    std::array<std::array<std::int32_t, MaxOrder>, MaxOrder> Cells{};
};

// The one grid of the process: zero at start, never reallocated, reused by every run.
extern TSquareGrid SquareGrid;

// n * (n * n + 1) / 2 in 32-bit unsigned arithmetic; exact for every n up to MaxOrder.
std::uint32_t MagicSum(std::uint16_t n);

// Zeroes the n x n block in the top-left corner of the grid, row by row.
void ClearSquare(TSquareGrid& grid, std::uint16_t n);
