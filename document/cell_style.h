// The style rule of the table cells, derived from the chosen font and alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

// The seven values of the cells' style rule. The page writes them in the order of
// CellRule below, not of these members.
struct TCellStyle {
    std::string TextAlign;
    std::string Color;
    std::string FontSize;
    std::string FontStyle;
    std::string FontWeight;
    std::string TextDecoration;
    std::string FontFamily;
};

// One declaration of the cells' style rule: the property, the style's value for it and
// the unit written after the value.
struct TCellRuleRow {
    std::string_view Property;
    std::string TCellStyle::*Value;
    std::string_view Unit;
};

// The rule's declarations in the order the page writes them.
inline constexpr TCellRuleRow CellRule[] = {
    {"text-align", &TCellStyle::TextAlign, ""},
    {"color", &TCellStyle::Color, ""},
    {"font-size", &TCellStyle::FontSize, "pt"},
    {"font-style", &TCellStyle::FontStyle, ""},
    {"font-weight", &TCellStyle::FontWeight, ""},
    {"text-decoration", &TCellStyle::TextDecoration, ""},
    {"font-family", &TCellStyle::FontFamily, ""},
};

// TCellStyle holds nothing but the rule's values, so a value added to it without its
// row, or a value given two rows, fails this check.
static_assert(
    [] {
        for (std::size_t row = 0; row < std::size(CellRule); ++row)
            for (std::size_t other = row + 1; other < std::size(CellRule); ++other)
                if (CellRule[row].Value == CellRule[other].Value)
                    return false;
        return sizeof(TCellStyle) == std::size(CellRule) * sizeof(std::string);
    }(),
    "every value of TCellStyle needs one row in CellRule");

enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint8_t;  // a set of TFontStyle bits

// A font as the font dialog chose it.
struct TFontDescription {
    std::u16string Name;            // face name as the system gives it
    std::int32_t Size = 0;          // points
    std::uint32_t Color = 0;        // 0x00BBGGRR; system colours have the top bit set
    TFontStyles Style = 0;
};

enum TCellAlignment : std::uint8_t {
    caNone,   // none chosen: the page's own, to the left
    caLeft,
    caCenter,
    caRight,
    caCount   // not an alignment: how many there are
};

// Size in points of a font h pixels high on a screen of the given dpi, halves away from zero.
std::int32_t FontSizeFromHeight(std::int32_t pixelHeight, std::int32_t dpi);

// The face name goes in as CssFamilyName writes it (css_family_name.h).
TCellStyle CellStyleFromFont(const TFontDescription& font, TCellAlignment alignment);
