// The ways a square can be built, each with its builder and the line of the page
// that names it, in one table that the run, the page and the main window read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/bordered_method.h"
#include "core/indian_method.h"
#include "core/square_grid.h"

enum TConstructionMethod : std::uint8_t {
    cmIndian,   // each number one step up and to the right of the one before
    cmBorders,  // successive borders around a 3 x 3 core
    cmCount     // not a method: how many there are
};

struct TMethodRow {
    TConstructionMethod Method;
    std::string_view Name;                              // in English, as tests name the method
    void (*Build)(TSquareGrid& grid, std::uint16_t n);  // fills the n x n block with 1..n*n
    std::string_view PageLine;                          // the page's line after the magic sum
};

// One row per method, in the order of TConstructionMethod.
inline constexpr std::array<TMethodRow, cmCount> ConstructionMethods{{
    {cmIndian, "Indian", BuildIndianSquare, "Индийский алгоритм.</h1><p>"},
    {cmBorders, "Borders", BuildBorderedSquare, "Алгоритм последовательных окаймлений Штифеля.</h1><p>"},
}};

// A method added to the enumeration without its row leaves that row empty.
static_assert(
    [] {
        for (std::size_t index = 0; index < ConstructionMethods.size(); ++index) {
            const TMethodRow& row = ConstructionMethods[index];
            if (row.Method != index || row.Name.empty() || row.PageLine.empty())
                return false;
        }
        return true;
    }(),
    "every TConstructionMethod needs its row in ConstructionMethods, in the enumeration's order");

constexpr const TMethodRow& MethodRow(TConstructionMethod method)
{
    return ConstructionMethods[method];
}
