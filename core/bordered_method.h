// Successive borders: nested rings of complementary numbers around a 3 x 3 core.
#pragma once

#include "core/square_grid.h"

// Fills the n x n block with 1..n*n; n is odd, 1 <= n <= MaxOrder.
void BuildBorderedSquare(TSquareGrid& grid, std::uint16_t n);
