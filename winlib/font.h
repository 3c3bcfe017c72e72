// The font object: what the font dialog edits and the windows and the cell style read.
#pragma once

#include <windows.h>

#include <string>

#include "winlib/colors.h"

struct TFontStyleSet {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const TFontStyleSet&) const = default;
};

// The screen's pixels per inch now (vertical; the system uses one value for both).
int ScreenPixelsPerInch();

class TFont {
public:
    // Verdana, 11 pixels high, Cyrillic, the system's window-text colour, no style.
    TFont();
    explicit TFont(int pixelsPerInch);

    std::string Name = "Verdana";      // Windows-1251 bytes, as the A functions take them
    int Height = 11;                   // character height in pixels
    BYTE Charset = RUSSIAN_CHARSET;
    TColor Color = clWindowText;
    TFontStyleSet Style;
    int PixelsPerInch;                 // the screen's when this font was made

    // Size in points: Height * 72 / PixelsPerInch rounded to nearest, halves away from zero.
    int Size() const;

    LOGFONTA ToLogFont() const;
};

// Owns a GDI font made from a TFont.
class TFontHandle {
public:
    explicit TFontHandle(const TFont& font);
    ~TFontHandle();
    TFontHandle(TFontHandle&& other) noexcept;
    TFontHandle& operator=(TFontHandle&& other) noexcept;
    TFontHandle(const TFontHandle&) = delete;
    TFontHandle& operator=(const TFontHandle&) = delete;

    HFONT Handle() const { return Font; }

private:
    HFONT Font;
};
