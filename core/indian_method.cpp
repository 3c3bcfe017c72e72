// The walk one step up and to the right, wrapping at the block's edges, one step down
// after every n-th number, worked out row by row: the walk jumps to another row at every
// number, so following it would touch a different part of the grid at each step.
//
// Counted from 0, the walk goes in n rounds of n steps. Round q starts at row 2q and
// column n div 2 - q, and its step s lies s rows up and s columns right of that start,
// all wrapped into the block. So cell (row, column) is reached in round
// q = (row + column - n div 2) mod n at step s = (2q - row) mod n, and holds q n + s + 1.
// One column to the right is one round later and two steps further, n + 2 more, until
// q or s wraps round to the start.
#include "core/indian_method.h"

#include <algorithm>

void BuildIndianSquare(TSquareGrid& grid, std::uint16_t n)
{
    const std::uint32_t order = n;
    const std::uint32_t middle = order / 2;
    for (std::uint32_t row = 0; row < order; ++row) {
        std::int32_t* cells = &grid(static_cast<std::uint16_t>(row + 1), 1);
        std::uint32_t round = (row + order - middle) % order;
        std::uint32_t step = (2 * round + order - row) % order;
        for (std::uint32_t column = 0; column < order;) {
            // The cells up to the next wrap of the round or the step.
            const std::uint32_t run = std::min({order - column, order - round, (order - step + 1) / 2});
            std::int32_t value = static_cast<std::int32_t>(round * order + step + 1);
            for (std::int32_t* cell = cells + column; cell != cells + column + run; ++cell) {
                *cell = value;
                value += static_cast<std::int32_t>(order + 2);
            }
            column += run;
            round = (round + run) % order;
            step = (step + 2 * run) % order;
        }
    }
}
