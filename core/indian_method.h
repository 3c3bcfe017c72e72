// The Indian method: the walk one step up and to the right, one step down after every n-th number.
#pragma once

#include "core/square_grid.h"

// Fills the n x n block with 1..n*n; n is odd, 1 <= n <= MaxOrder.
void BuildIndianSquare(TSquareGrid& grid, std::uint16_t n);
