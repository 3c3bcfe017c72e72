// The font object and the GDI font made from it.
#include "winlib/window/font.h"

#include <algorithm>
#include <cstdlib>

#include "winlib/window/dpi.h"

TFont::TFont() : TFont(SystemDpi()) {}

TFont::TFont(int pixelsPerInch) : PixelsPerInch(pixelsPerInch) {}

int TFont::Size() const
{
    // Integer rounding, halves away from zero, so 11 px gives 8 pt at 96 dpi and 7 at 120.
    const long long scaled = 2LL * std::llabs(static_cast<long long>(Height) * 72);
    const long long rounded = (scaled + PixelsPerInch) / (2LL * PixelsPerInch);
    return static_cast<int>(Height < 0 ? -rounded : rounded);
}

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
    const std::size_t length = std::min(Name.size(), std::size(font.lfFaceName) - 1);
    std::copy_n(Name.data(), length, font.lfFaceName);
    return font;
}

TOwnedFont MakeFontHandle(const TFont& font)
{
    const LOGFONTA description = font.ToLogFont();
    return TOwnedFont(CreateFontIndirectA(&description));
}
