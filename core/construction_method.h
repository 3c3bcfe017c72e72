// The ways a square can be built, each with its builder, in one table that the run
// reads. What another layer holds per method (the page's line, the main window's
// controls), it keeps in a table of its own keyed by the method and checked with
// OneRowPerMethod, so a method added here fails to compile until each has its row.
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
};

// One row per method, in the order of TConstructionMethod.
inline constexpr std::array<TMethodRow, cmCount> ConstructionMethods{{
    {cmIndian, "Indian", BuildIndianSquare},
    {cmBorders, "Borders", BuildBorderedSquare},
}};

// True when a table of rows keyed by Method has one row per method, in the
// enumeration's order: a method added without its row leaves a row whose Method is
// not its place.
template <class TRow>
constexpr bool OneRowPerMethod(const std::array<TRow, cmCount>& rows)
{
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows[index].Method != index)
            return false;
    return true;
}

static_assert(OneRowPerMethod(ConstructionMethods),
              "every TConstructionMethod needs its row in ConstructionMethods, in the enumeration's order");

constexpr const TMethodRow& MethodRow(TConstructionMethod method)
{
    return ConstructionMethods[method];
}
