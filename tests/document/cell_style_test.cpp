// The cells' style rule derived from the font dialog's font and the alignment buttons.
#include <gtest/gtest.h>

#include "document/cell_style.h"

namespace {

// Feeds font heights, colors, styles, alignments and a long face name to FontSizeFromHeight and
// CellStyleFromFont and compares each resulting text exactly, letter case included. Font supplies
// a plain description in which a test changes just the property it is about. The tests share no
// state and can run in any order.
constexpr std::uint32_t clWindowText = 0x80000008;

// The parameters stand in the order the tests vary them, color first, while the braces fill name,
// size, color and style: Font(0, 0, 100) is Verdana at 100 points, with color 0 and no styles.
TFontDescription Font(std::uint32_t color = 0, TFontStyles style = 0, std::int32_t size = 8)
{
    return {u"Verdana", size, color, style};
}

TEST(FontSize, IsPixelHeightInPointsRoundedHalfAwayFromZero)
{
    // Points are the height times 72 over the dpi: 11 px is 8.25 points at 96 dpi, giving 8, and
    // 6.6 at 120 dpi, giving 7. A negative height keeps its sign.
    const struct {
        std::int32_t Height, Dpi, Points;
    } cases[] = {
        {11, 96, 8}, {11, 120, 7}, {16, 96, 12}, {10, 96, 8}, {2, 96, 2}, {-2, 96, -2}, {-11, 120, -7},
        {0, 96, 0},  {1, 192, 0},  {200, 96, 150},
        // Exact halves, where rounding half to even would give one point less: 0.5, 2.5
        // and 4.5 points at 144 dpi; at 96 dpi, where 0.5 and 2.5 points are no whole
        // number of pixels, 4.5 and 10.5.
        {1, 144, 1}, {5, 144, 3}, {9, 144, 5}, {-1, 144, -1}, {-5, 144, -3}, {-9, 144, -5},
        {6, 96, 5},  {14, 96, 11}, {-6, 96, -5}, {-14, 96, -11},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontSizeFromHeight(c.Height, c.Dpi), c.Points) << c.Height << " px at " << c.Dpi << " dpi";
}

TEST(CellStyle, InitialFontAndAlignment)
{
    for (const auto& [dpi, size] : {std::pair{96, "8"}, std::pair{120, "7"}}) {
        const TFontDescription initial{u"Verdana", FontSizeFromHeight(11, dpi), clWindowText, 0};
        const TCellStyle style = CellStyleFromFont(initial, caCenter);
        EXPECT_EQ(style.TextAlign, "center");
        EXPECT_EQ(style.Color, "black");
        EXPECT_EQ(style.FontSize, size) << dpi << " dpi";
        EXPECT_EQ(style.FontStyle, "Normal");
        EXPECT_EQ(style.FontWeight, "Normal");
        EXPECT_EQ(style.TextDecoration, "none");
        EXPECT_EQ(style.FontFamily, "Verdana");
    }
}

TEST(CellStyle, ColorIsOneOfSixteenNamesOrLowerCaseBlack)
{
    // Red is the low byte, so 0x0000FF is Red and 0xFF0000 is Blue. Zero gives "Black", a value
    // outside the sixteen gives "black". 0x02FFFFFF does not pass for White, so the high byte
    // takes part in the match.
    const struct {
        std::uint32_t Color;
        const char* Text;
    } cases[] = {
        {0x000000, "Black"},   {0x000080, "Maroon"},  {0x008000, "Green"},  {0x008080, "#999900"},
        {0x800000, "#000099"}, {0x800080, "Purple"},  {0x808000, "Teal"},   {0x808080, "Gray"},
        {0xC0C0C0, "Silver"},  {0x0000FF, "Red"},     {0x00FF00, "#00FF00"}, {0x00FFFF, "Yellow"},
        {0xFF0000, "Blue"},    {0xFF00FF, "Fuchsia"}, {0xFFFF00, "Aqua"},   {0xFFFFFF, "White"},
        {clWindowText, "black"}, {0x80000000, "black"}, {0x000001, "black"}, {0x999900, "black"},
        {0x02FFFFFF, "black"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellStyleFromFont(Font(c.Color), caLeft).Color, c.Text) << std::hex << c.Color;
}

TEST(CellStyle, SizeKeepsAtMostTwoCharacters)
{
    // The text is cut after its second character, neither rounded nor clamped: 144 gives "14" and
    // 100 the same "10" as 10.
    const struct {
        std::int32_t Points;
        const char* Text;
    } cases[] = {{1, "1"}, {8, "8"}, {10, "10"}, {99, "99"}, {100, "10"}, {144, "14"}, {1638, "16"}};
    for (const auto& c : cases)
        EXPECT_EQ(CellStyleFromFont(Font(0, 0, c.Points), caLeft).FontSize, c.Text) << c.Points;
}

TEST(CellStyle, StylesGiveSlantWeightAndDecoration)
{
    // An underline alone is written "Underline", but next to a strikeout it turns to lower case.
    const struct {
        TFontStyles Style;
        const char* Slant;
        const char* Weight;
        const char* Decoration;
    } cases[] = {
        {0, "Normal", "Normal", "none"},
        {fsStrikeOut, "Normal", "Normal", "line-through"},
        {fsUnderline | fsBold, "Normal", "Bold", "Underline"},
        {fsUnderline | fsStrikeOut | fsItalic, "Italic", "Normal", "underline line-through"},
        {fsBold | fsItalic | fsUnderline | fsStrikeOut, "Italic", "Bold", "underline line-through"},
    };
    for (const auto& c : cases) {
        const TCellStyle style = CellStyleFromFont(Font(0, c.Style), caLeft);
        EXPECT_EQ(style.FontStyle, c.Slant) << int{c.Style};
        EXPECT_EQ(style.FontWeight, c.Weight) << int{c.Style};
        EXPECT_EQ(style.TextDecoration, c.Decoration) << int{c.Style};
    }
}

TEST(CellStyle, AlignmentWithoutAChoiceIsLeft)
{
    const struct {
        TCellAlignment Alignment;
        const char* Text;
    } cases[] = {{caNone, "left"}, {caLeft, "left"}, {caCenter, "center"}, {caRight, "right"}};
    for (const auto& c : cases)
        EXPECT_EQ(CellStyleFromFont(Font(), c.Alignment).TextAlign, c.Text);
}

TEST(CellStyle, FaceNameIsKeptWholeInWindows1251)
{
    // The Cyrillic letters come last, so that any cut of the name would lose them. Windows-1251
    // takes one byte for each of the 206 characters.
    const std::u16string face = std::u16string(200, u'W') + u" Ариал";
    EXPECT_EQ(CellStyleFromFont({face, 12, 0, 0}, caLeft).FontFamily, std::string(200, 'W') + " \xC0\xF0\xE8\xE0\xEB")
        << "the name in Windows-1251";
}

}  // namespace
