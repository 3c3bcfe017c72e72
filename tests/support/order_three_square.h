// The magic square of order 3 that both construction methods build, for the tests of
// its page.
#pragma once

#include <cstdint>
#include <memory>

#include "core/square_grid.h"

inline std::unique_ptr<TSquareGrid> OrderThreeSquare()
{
    auto grid = std::make_unique<TSquareGrid>();
    const std::int32_t values[3][3] = {{8, 1, 6}, {3, 5, 7}, {4, 9, 2}};
    for (std::uint16_t row = 1; row <= 3; ++row)
        for (std::uint16_t column = 1; column <= 3; ++column)
            (*grid)(row, column) = values[row - 1][column - 1];
    return grid;
}
