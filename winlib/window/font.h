// The font object: what the font dialog edits and the windows and the cell style read.
#pragma once

#include <windows.h>

#include <string>

#include "winlib/window/colors.h"
#include "winlib/window/gdi_object.h"

struct TFontStyleSet {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyleSet&) const = default;
};

class TFont {
public:
    // The program's font, in which the forms draw (its height taken at 96 dpi and
    // scaled to theirs) and from which the font dialog starts: Verdana, 11 pixels high,
    // Cyrillic, the system's window-text colour, no style. It is described here alone.
    TFont();
    explicit TFont(int pixelsPerInch);

    std::string Name = "Verdana";      // in the ANSI code page (maybe UTF-8), as the A functions take it
    int Height = 11;                   // character height in pixels
    BYTE Charset = RUSSIAN_CHARSET;
    TColor Color = clWindowText;
    TFontStyleSet Style;
    int PixelsPerInch;                 // the screen's when this font was made

    LOGFONTA ToLogFont() const;
};

// A GDI font drawing as this font object describes.
TOwnedFont MakeFontHandle(const TFont& font);
