// The HTML page of a built square: Windows-1251 text, CR LF after every line.
#pragma once

#include <cstdint>
#include <string>

#include "document/cell_style.h"
#include "core/construction_method.h"
#include "core/square_grid.h"

// The whole document of the n x n block, as the bytes written to the file.
std::string FormatSquareDocument(TConstructionMethod method, std::uint16_t n, std::uint32_t sum,
                                 const TSquareGrid& grid, const TCellStyle& style);

// Creates or replaces the file at path with the document through ReplaceFileContents
// (platform/file_output.h), which says what a failure leaves there. Throws EInOutError.
void WriteSquareDocument(const std::string& path, TConstructionMethod method, std::uint16_t n,
                         std::uint32_t sum, const TSquareGrid& grid, const TCellStyle& style);
