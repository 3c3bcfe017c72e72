// The style rule of the table cells, derived from the chosen font and alignment.
#pragma once

#include <cstdint>
#include <string>

// The seven values of the cells' style rule. The page writes them through its list of
// the rule's parts (CellRuleParts in document/square_document.cpp), in this order.
struct TCellStyle {
    std::string TextAlign;
    std::string Color;
    std::string FontSize;
    std::string FontStyle;
    std::string FontWeight;
    std::string TextDecoration;
    std::string FontFamily;
};

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

// A font as the font dialog's font object holds it.
struct TFontDescription {
    std::string Name;               // face name in Windows-1251, a letter it lacks as a CSS escape
    std::int32_t Size = 0;          // points
    std::uint32_t Color = 0;        // 0x00BBGGRR; system colours have the top bit set
    TFontStyles Style = 0;
};

enum TCellAlignment : std::uint8_t { caNone, caLeft, caCenter, caRight };

// Size in points of a font h pixels high on a screen of the given dpi, halves away from zero.
std::int32_t FontSizeFromHeight(std::int32_t pixelHeight, std::int32_t dpi);

TCellStyle CellStyleFromFont(const TFontDescription& font, TCellAlignment alignment);
