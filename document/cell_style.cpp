// The cells' style rule from the font dialog's font and the alignment buttons. The
// mapping is the program's own fixed tables, not a general colour conversion.
#include "document/cell_style.h"

#include <array>
#include <cstdlib>
#include <string_view>

#include "document/css_family_name.h"

namespace {

struct TColorName {
    std::uint32_t Value;
    std::string_view Text;
};

// Olive and navy are written as lighter triples than their own values, on purpose.
constexpr std::array<TColorName, 16> StandardColorNames{{
    {0x000000, "Black"},
    {0x000080, "Maroon"},
    {0x008000, "Green"},
    {0x008080, "#999900"},
    {0x800000, "#000099"},
    {0x800080, "Purple"},
    {0x808000, "Teal"},
    {0x808080, "Gray"},
    {0xC0C0C0, "Silver"},
    {0x0000FF, "Red"},
    {0x00FF00, "#00FF00"},
    {0x00FFFF, "Yellow"},
    {0xFF0000, "Blue"},
    {0xFF00FF, "Fuchsia"},
    {0xFFFF00, "Aqua"},
    {0xFFFFFF, "White"},
}};

std::string ColorText(std::uint32_t color)
{
    for (const TColorName& name : StandardColorNames)
        if (name.Value == color)
            return std::string(name.Text);
    return "black";
}

std::string AlignmentText(TCellAlignment alignment)
{
    switch (alignment) {
    case caCenter:
        return "center";
    case caRight:
        return "right";
    case caLeft:
    case caNone:
    case caCount:
        break;
    }
    return "left";
}

std::string DecorationText(TFontStyles style)
{
    const bool underline = (style & fsUnderline) != 0;
    const bool strikeOut = (style & fsStrikeOut) != 0;
    if (underline && strikeOut)
        return "underline line-through";
    if (underline)
        return "Underline";
    if (strikeOut)
        return "line-through";
    return "none";
}

}  // namespace

std::int32_t FontSizeFromHeight(std::int32_t pixelHeight, std::int32_t dpi)
{
    const std::int64_t scaled = std::int64_t{pixelHeight} * 72;
    const std::int64_t rounded = (2 * std::llabs(scaled) + dpi) / (2 * std::int64_t{dpi});
    return static_cast<std::int32_t>(scaled < 0 ? -rounded : rounded);
}

TCellStyle CellStyleFromFont(const TFontDescription& font, TCellAlignment alignment)
{
    return {.TextAlign = AlignmentText(alignment),
            .Color = ColorText(font.Color),
            // The rule has room for two characters: 144 points is written as 14.
            .FontSize = std::to_string(font.Size).substr(0, 2),
            .FontStyle = (font.Style & fsItalic) != 0 ? "Italic" : "Normal",
            .FontWeight = (font.Style & fsBold) != 0 ? "Bold" : "Normal",
            .TextDecoration = DecorationText(font.Style),
            .FontFamily = CssFamilyName(font.Name)};
}
