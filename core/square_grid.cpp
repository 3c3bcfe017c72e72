// The process's one grid and the size arithmetic every run starts from.
#include "core/square_grid.h"

#include <algorithm>

// Static storage: zero before the first run, and its address never changes.
TSquareGrid SquareGrid;

std::uint32_t MagicSum(std::uint16_t n)
{
    const std::uint32_t order = n;
    return (order * (order * order + 1U)) >> 1U;
}

void ClearSquare(TSquareGrid& grid, std::uint16_t n)
{
    // A row's cells lie side by side, so each row is cleared in one go.
    for (std::uint16_t row = 1; row <= n; ++row)
        std::fill_n(&grid(row, 1), n, 0);
}
