// The process's one grid and the size arithmetic every run starts from.
#include "core/square_grid.h"

// Static storage: zero before the first run, and its address never changes.
TSquareGrid SquareGrid;

std::uint32_t MagicSum(std::uint16_t n)
{
    const std::uint32_t order = n;
    return (order * (order * order + 1U)) >> 1U;
}

void ClearSquare(TSquareGrid& grid, std::uint16_t n)
{
    for (std::uint16_t row = 1; row <= n; ++row)
        for (std::uint16_t column = 1; column <= n; ++column)
            grid(row, column) = 0;
}
