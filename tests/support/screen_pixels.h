// What the display shows in a part of the screen, as a user sees it, whichever process
// painted it: for checks of a program's windows, another's or the test's own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct TScreenPixels {
    int Width = 0;
    int Height = 0;
    std::vector<BYTE> Rows;  // 24-bit, bottom-up, each row padded to four bytes, as a BMP holds them

    bool operator==(const TScreenPixels&) const = default;
    // The pixel x across and y down from the top left.
    COLORREF At(int x, int y) const;
    // How many pixels are of this colour.
    int CountOf(COLORREF color) const;
};

// A colour as the failure messages name it: "RGB(r, g, b)".
std::string RgbText(COLORREF color);

// The pixels of this rectangle of the screen now; none where it is empty or cannot be read.
TScreenPixels ScreenPixelsAt(const RECT& place);
// The same once the display has held still for stillLooks looks in a row, interval
// milliseconds apart, or after most looks: Wine puts a window's paint on the display a
// little later, part by part.
TScreenPixels SettledScreenPixelsAt(const RECT& place, DWORD interval, int stillLooks, int most);

// The text a button of the system's shows on screen (a group box's caption, a push
// button's or a radio button's) laid out at this dpi: the colour most of its text's
// part shows, the pixel that stands out from it most, and their contrast ratio.
struct TShownText {
    COLORREF Text = 0;
    COLORREF Background = 0;
    double Ratio = 1;
};
TShownText ShownButtonText(HWND button, int dpi);
