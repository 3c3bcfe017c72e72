/*
 * Copies a rectangle of the screen into memory and works out from its pixels which colours a
 * button's text shows. ShownButtonText picks the part of the button that holds text, turns it into
 * screen coordinates, has it photographed until the picture stops changing, then judges background
 * and text by count and contrast. A picture that cannot be taken is an empty TScreenPixels, which
 * passes through these steps and ends as the default TShownText.
 */
#include "tests/support/screen_pixels.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "winlib/window/high_contrast.h"

COLORREF TScreenPixels::At(int x, int y) const
{
    // Rows are padded to four bytes: a width of 5 needs 15 bytes and takes 16. The last row is
    // stored first, so with a height of 4 the top row starts at byte 48. The caller keeps x and y
    // inside the picture.
    const int stride = (Width * 3 + 3) / 4 * 4;
    const BYTE* pixel = &Rows[static_cast<std::size_t>((Height - 1 - y) * stride + x * 3)];
    // The bytes lie in the order blue, green, red.
    return RGB(pixel[2], pixel[1], pixel[0]);
}

int TScreenPixels::CountOf(COLORREF color) const
{
    int count = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            count += At(x, y) == color ? 1 : 0;
    return count;
}

std::string RgbText(COLORREF color)
{
    return "RGB(" + std::to_string(GetRValue(color)) + ", " + std::to_string(GetGValue(color)) + ", " +
           std::to_string(GetBValue(color)) + ")";
}

TScreenPixels ScreenPixelsAt(const RECT& place)
{
    TScreenPixels shown{place.right - place.left, place.bottom - place.top, {}};
    if (shown.Width <= 0 || shown.Height <= 0)
        return {};
    // Same row size as in At; GetDIBits fills the buffer by this layout.
    shown.Rows.resize(static_cast<size_t>((shown.Width * 3 + 3) / 4 * 4) * shown.Height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, shown.Width, shown.Height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shown.Width, shown.Height, screen, place.left, place.top, SRCCOPY);
    // GetDIBits requires that the bitmap not be selected into a device context, so it is taken out
    // before the read.
    SelectObject(memory, before);
    // A positive height asks for bottom-up rows, which At relies on.
    BITMAPINFOHEADER header{sizeof header, shown.Width, shown.Height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const int rows = GetDIBits(memory, bitmap, 0, static_cast<UINT>(shown.Height), shown.Rows.data(),
                               reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return rows == shown.Height ? shown : TScreenPixels{};
}

TScreenPixels SettledScreenPixelsAt(const RECT& place, DWORD interval, int stillLooks, int most)
{
    TScreenPixels shown = ScreenPixelsAt(place);
    // Any change sets still back to 0. With 3 still looks 30 ms apart, an unchanging display takes
    // about 90 ms; one that keeps changing is given up after most looks, and the last picture is
    // returned.
    for (int looks = 0, still = 0; looks < most && still < stillLooks; ++looks) {
        Sleep(interval);
        TScreenPixels again = ScreenPixelsAt(place);
        still = again == shown ? still + 1 : 0;
        shown = std::move(again);
    }
    return shown;
}

namespace {

// The part of a button that holds its text and nothing else the system draws, in the
// button's client pixels.
RECT TextPartOf(HWND button, int dpi)
{
    RECT client{};
    GetClientRect(button, &client);
    const auto scaled = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
    switch (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_GROUPBOX:
        // The first letters of the caption, where the frame's top line is left out.
        return {scaled(12), 0, scaled(100), scaled(12)};
    case BS_RADIOBUTTON:
        // Right of the check circle.
        return {scaled(17), 0, client.right, client.bottom};
    default:
        // Inside the button's edge.
        return {scaled(4), scaled(4), client.right - scaled(4), client.bottom - scaled(4)};
    }
}

}  // namespace

TShownText ShownButtonText(HWND button, int dpi)
{
    RECT part = TextPartOf(button, dpi);
    // The rectangle is passed as its two corner points, going from client to screen coordinates.
    MapWindowPoints(button, HWND_DESKTOP, reinterpret_cast<POINT*>(&part), 2);
    const TScreenPixels shown = SettledScreenPixelsAt(part, 30, 3, 60);
    std::map<COLORREF, int> counts;
    std::vector<COLORREF> pixels;
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            pixels.push_back(shown.At(x, y));
            ++counts[pixels.back()];
        }
    }
    TShownText text;
    if (pixels.empty())
        return text;
    // Counts are visited in order of colour value, so of two equally frequent colours the lower
    // value wins.
    text.Background = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                          return a.second < b.second;
                      })->first;
    // Starting from the background, a part of one single colour reports no text: both colours
    // equal and the ratio still 1.
    text.Text = text.Background;
    for (COLORREF pixel : pixels) {
        if (const double ratio = ContrastRatio(pixel, text.Background); ratio > text.Ratio) {
            text.Ratio = ratio;
            text.Text = pixel;
        }
    }
    return text;
}
