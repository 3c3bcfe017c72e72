// The font object and the GDI font made from it.
#include "winlib/window/font.h"

#include <algorithm>

#include "winlib/window/dpi.h"

TFont::TFont() : TFont(SystemDpi()) {}

// Only records the dpi: Height stays 11 whatever is passed. TForm::MakeFont scales it afterwards,
// at 120 dpi to MulDiv(11, 120, 96) = 14.
TFont::TFont(int pixelsPerInch) : PixelsPerInch(pixelsPerInch) {}

LOGFONTA TFont::ToLogFont() const
{
    LOGFONTA font{};
    font.lfHeight = -Height;  // negative: the character height, not the cell height
    font.lfWeight = Style.Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = Style.Italic;
    font.lfUnderline = Style.Underline;
    font.lfStrikeOut = Style.StrikeOut;
    font.lfCharSet = Charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    // lfFaceName holds 32 bytes, so at most 31 are copied and a longer name is cut; the
    // terminating zero comes from font{}.
    const std::size_t length = std::min(Name.size(), std::size(font.lfFaceName) - 1);
    std::copy_n(Name.data(), length, font.lfFaceName);
    return font;
}

TOwnedFont MakeFontHandle(const TFont& font)
{
    const LOGFONTA description = font.ToLogFont();
    // When GDI makes no font the returned object holds null, which TForm::MakeFont tests for and
    // throws.
    return TOwnedFont(CreateFontIndirectA(&description));
}
