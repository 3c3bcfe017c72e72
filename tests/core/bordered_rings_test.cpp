// What makes a bordered square bordered: each ring wraps the square of the order below,
// and the corners hold the numbers the ring's construction puts there.
#include <cstdint>
#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "core/bordered_method.h"
#include "core/square_grid.h"

namespace {

TEST(BorderedMethod, OuterRingWrapsTheSquareOfTheOrderBelow)
{
    auto inner = std::make_unique<TSquareGrid>();
    auto outer = std::make_unique<TSquareGrid>();
    BuildBorderedSquare(*inner, 1);
    for (std::uint16_t n = 3; n <= MaxOrder; n += 2) {
        BuildBorderedSquare(*outer, n);
        const std::int32_t shift = 2 * (n - 1);
        for (std::uint16_t row = 1; row <= n - 2; ++row)
            for (std::uint16_t column = 1; column <= n - 2; ++column)
                ASSERT_EQ((*outer)(row + 1, column + 1) - shift, (*inner)(row, column))
                    << "order " << n << ", inner cell (" << row << ", " << column << ")";
        std::swap(inner, outer);
    }
}

TEST(BorderedMethod, PutsOneBesideTheTopLeftCornerAndKnownNumbersInTheCorners)
{
    auto grid = std::make_unique<TSquareGrid>();
    for (std::uint16_t n = 5; n <= MaxOrder; n += 2) {
        BuildBorderedSquare(*grid, n);
        const std::int32_t order = n;
        SCOPED_TRACE(testing::Message() << "order " << n);
        ASSERT_EQ((*grid)(1, 2), 1);
        ASSERT_EQ((*grid)(n, n), 2);
        ASSERT_EQ((*grid)(1, 1), order * order - 1);
        ASSERT_EQ((*grid)(n, 1), 2 * (order - 1));
    }
}

}  // namespace
