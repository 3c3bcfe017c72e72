// One run: build the requested square into the process's grid and write its document.
#pragma once

#include <cstdint>
#include <string>

#include "core/construction_method.h"
#include "document/cell_style.h"

struct TGenerationRequest {
    TConstructionMethod Method = cmIndian;
    std::uint16_t Order = 1;   // odd, 1..MaxOrder; the caller guarantees it
    std::string OutputPath;    // in the ANSI code page, as the open dialog gave it; used unchanged
    TCellStyle CellStyle;
};

// Builds the square into SquareGrid, then writes the document; the grid holds the
// new square even when the file cannot be written. Throws EInOutError.
void RunGeneration(const TGenerationRequest& request);
