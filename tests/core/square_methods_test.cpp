// The exact squares each method is known to give, and the magic property at every order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/construction_method.h"
#include "core/indian_method.h"
#include "core/square_grid.h"

// Test names and failure messages name the method rather than print its row's bytes.
void PrintTo(const TMethodRow& method, std::ostream* out)
{
    *out << method.Name;
}

namespace {

// Cells holds Order times Order numbers; the whole vectors are compared, so a list that is too
// short or too long fails as well as a wrong number.
struct TKnownSquare {
    TConstructionMethod Method;
    std::uint16_t Order;
    std::vector<std::int32_t> Cells;  // row by row
};

// Every row of ConstructionMethods needs at least one entry here, or GiveTheKnownSquares fails for
// that method.
const TKnownSquare KnownSquares[] = {
    {cmIndian, 1, {1}},
    {cmBorders, 1, {1}},
    {cmIndian, 3, {8, 1, 6, 3, 5, 7, 4, 9, 2}},
    {cmIndian, 5, {17, 24, 1, 8, 15, 23, 5, 7, 14, 16, 4, 6, 13, 20, 22, 10, 12, 19, 21, 3, 11, 18, 25, 2, 9}},
    {cmBorders, 3, {8, 1, 6, 3, 5, 7, 4, 9, 2}},
    {cmBorders, 5, {24, 1, 3, 19, 18, 6, 16, 9, 14, 20, 5, 11, 13, 15, 21, 22, 12, 17, 10, 4, 8, 25, 23, 7, 2}},
    {cmBorders, 7, {48, 1,  3,  5,  41, 39, 38, 10, 36, 13, 15, 31, 30, 40, 8,  18, 28,
                    21, 26, 32, 42, 7,  17, 23, 25, 27, 33, 43, 44, 34, 24, 29, 22, 16, 6,
                    46, 20, 37, 35, 19, 14, 4,  12, 49, 47, 45, 9,  11, 2}},
};

TEST(ConstructionMethods, GiveTheKnownSquares)
{
    for (const TKnownSquare& known : KnownSquares) {
        const TMethodRow& method = MethodRow(known.Method);
        SCOPED_TRACE(testing::PrintToString(method) + " order " + std::to_string(known.Order));
        auto grid = std::make_unique<TSquareGrid>();
        method.Build(*grid, known.Order);
        // The grid counts rows and columns from 1. Reading it row by row gives the order of
        // TKnownSquare::Cells, so cell (2, 1) of an order 3 square is compared with the fourth
        // number.
        std::vector<std::int32_t> cells;
        for (std::uint16_t row = 1; row <= known.Order; ++row)
            for (std::uint16_t column = 1; column <= known.Order; ++column)
                cells.push_back((*grid)(row, column));
        EXPECT_EQ(cells, known.Cells);
    }
    for (const TMethodRow& method : ConstructionMethods)
        EXPECT_TRUE(std::ranges::any_of(KnownSquares,
                                        [&](const TKnownSquare& known) { return known.Method == method.Method; }))
            << method.Name << " has no known square";
}

// Cells that a method must not touch, and cells it must overwrite.
constexpr std::int32_t Poison = -7;

// The first thing wrong with the n x n block, or an empty text: each of 1..n*n once,
// every line at the magic sum, and the row and column beyond the block untouched.
std::string FirstFault(const TSquareGrid& grid, std::uint16_t n)
{
    // Counted in 32 bits, since order 299 already has 89401 cells, more than 16 bits hold.
    const std::uint32_t cells = std::uint32_t{n} * n;
    // The sums are signed and 64 bits wide because a column is added up before all its cells have
    // passed the range check, and those may hold Poison or any other 32-bit value.
    const std::int64_t sum = MagicSum(n);
    // One slot more than there are cells, so that a value is its own index; slot 0 stays unused.
    std::vector<bool> seen(cells + 1, false);
    std::ostringstream fault;

    std::int64_t diagonal = 0;
    std::int64_t antiDiagonal = 0;
    for (std::uint16_t i = 1; i <= n; ++i) {
        std::int64_t row = 0;
        std::int64_t column = 0;
        for (std::uint16_t j = 1; j <= n; ++j) {
            const std::int32_t value = grid(i, j);
            // The range tests must come before seen[value], which would otherwise be read outside
            // the vector. With n*n cells, all in range and none repeated, each number is there
            // exactly once.
            if (value < 1 || static_cast<std::uint32_t>(value) > cells || seen[value]) {
                fault << "cell (" << i << ", " << j << ") holds " << value;
                return fault.str();
            }
            seen[value] = true;
            row += value;
            // Swapping the indices lets one pass over j add up row i and column i together.
            column += grid(j, i);
        }
        if (row != sum || column != sum) {
            fault << "row " << i << " adds up to " << row << ", column " << i << " to " << column;
            return fault.str();
        }
        diagonal += grid(i, i);
        // For n = 3 this takes (1, 3), (2, 2) and (3, 1).
        antiDiagonal += grid(i, n + 1 - i);
    }
    if (diagonal != sum || antiDiagonal != sum) {
        fault << "diagonals add up to " << diagonal << " and " << antiDiagonal;
        return fault.str();
    }
    // The largest block has no row or column beyond it to look at. For smaller ones i runs to n +
    // 1, so that the corner cell (n + 1, n + 1) is covered too.
    if (n < MaxOrder) {
        for (std::uint16_t i = 1; i <= n + 1; ++i)
            if (grid(n + 1, i) != Poison || grid(i, n + 1) != Poison)
                return "a cell beyond the block was written";
    }
    return {};
}

class EveryOrder : public testing::TestWithParam<TMethodRow> {};

TEST_P(EveryOrder, GivesAMagicSquare)
{
    auto grid = std::make_unique<TSquareGrid>();
    for (std::uint16_t n = 1; n <= MaxOrder; n += 2) {
        // Order 3 poisons a 4 x 4 block: the square and the border that FirstFault looks at.
        const std::uint16_t poisoned = n < MaxOrder ? n + 1 : n;
        // Poisoned afresh for each order, since the grid still holds the previous square. A cell
        // the method leaves out then shows -7, which fails the range check, instead of an old
        // number that might pass.
        for (std::uint16_t row = 1; row <= poisoned; ++row)
            for (std::uint16_t column = 1; column <= poisoned; ++column)
                (*grid)(row, column) = Poison;
        GetParam().Build(*grid, n);
        ASSERT_EQ(FirstFault(*grid, n), "") << "order " << n;
    }
}

// The instance names come from PrintTo, so each method's Name must be distinct and made of
// letters, digits and underscores only, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(ConstructionMethods, EveryOrder, testing::ValuesIn(ConstructionMethods),
                         testing::PrintToStringParamName());

TEST(IndianMethod, StartsAtTopMiddleAndEndsBelowIt)
{
    auto grid = std::make_unique<TSquareGrid>();
    for (std::uint16_t n = 1; n <= MaxOrder; n += 2) {
        BuildIndianSquare(*grid, n);
        const std::uint16_t middle = n / 2 + 1;
        const std::int32_t last = std::int32_t{n} * n;
        ASSERT_EQ((*grid)(1, middle), 1) << "order " << n;
        ASSERT_EQ((*grid)(n, middle), last) << "order " << n;
        // The centre holds the middle number of 1..n*n: for order 5, 13 at (3, 3).
        ASSERT_EQ((*grid)(middle, middle), (last + 1) / 2) << "order " << n;
    }
}

// The Indian method one number at a time, as the walk is told: one step up and to the
// right, wrapping round the block's edges, and one step down after every n-th number.
void WalkIndianSquare(TSquareGrid& grid, std::uint16_t n)
{
    std::uint16_t row = 1;
    std::uint16_t column = n / 2 + 1;
    for (std::uint32_t k = 1; k <= std::uint32_t{n} * n; ++k) {
        grid(row, column) = static_cast<std::int32_t>(k);
        // In order 3, 1 goes to (1, 2), 2 wraps to (3, 3) and 3 wraps to (2, 1); 3 is a multiple
        // of n, so 4 goes below it, to (3, 1).
        if (k % n != 0) {
            row = row == 1 ? n : static_cast<std::uint16_t>(row - 1);
            column = column == n ? 1 : static_cast<std::uint16_t>(column + 1);
        } else {
            // This step needs no wrapping for odd n: only the last number ends its run of n in the
            // bottom row, and the loop stops there. In order 3 the runs end in rows 2, 1 and 3.
            ++row;
        }
    }
}

TEST(IndianMethod, PutsEveryNumberWhereTheWalkDoes)
{
    auto walked = std::make_unique<TSquareGrid>();
    auto built = std::make_unique<TSquareGrid>();
    for (std::uint16_t n = 1; n <= MaxOrder; n += 2) {
        WalkIndianSquare(*walked, n);
        BuildIndianSquare(*built, n);
        for (std::uint16_t row = 1; row <= n; ++row)
            for (std::uint16_t column = 1; column <= n; ++column)
                ASSERT_EQ((*built)(row, column), (*walked)(row, column))
                    << "order " << n << ", cell (" << row << ", " << column << ")";
    }
}

TEST(MagicSum, IsExactUpToTheLargestOrder)
{
    struct TCase {
        std::uint16_t Order;
        std::uint32_t Sum;
    };
    // The sum is n * (n * n + 1) / 2: for order 5, 5 * 26 / 2 = 65.
    for (const TCase& known : {TCase{1, 1}, TCase{3, 15}, TCase{5, 65}, TCase{297, 13099185}, TCase{299, 13365599}})
        EXPECT_EQ(MagicSum(known.Order), known.Sum) << "order " << known.Order;
}

TEST(ClearSquare, ZeroesOnlyTheBlock)
{
    auto grid = std::make_unique<TSquareGrid>();
    // One row and column more than the block cleared below, to show where the clearing stops.
    for (std::uint16_t row = 1; row <= 4; ++row)
        for (std::uint16_t column = 1; column <= 4; ++column)
            (*grid)(row, column) = Poison;
    ClearSquare(*grid, 3);
    for (std::uint16_t row = 1; row <= 4; ++row)
        for (std::uint16_t column = 1; column <= 4; ++column)
            EXPECT_EQ((*grid)(row, column), row <= 3 && column <= 3 ? 0 : Poison) << row << ", " << column;

    // The largest block reaches the last cell of the grid.
    (*grid)(MaxOrder, MaxOrder) = Poison;
    ClearSquare(*grid, MaxOrder);
    EXPECT_EQ((*grid)(MaxOrder, MaxOrder), 0);
}

}  // namespace
