/*
 * Copies a rectangle of the screen through a memory bitmap into 24-bit rows that can be compared
 * byte for byte. A single look gives an empty result if the rectangle is empty or not all rows
 * could be read. The settled variant repeats that look until enough in a row are equal or its
 * limit is reached, and returns the latest one either way.
 */
#include "tests/support/screen_pixels.h"

#include <utility>

TScreenPixels ScreenPixelsAt(const RECT& place)
{
    TScreenPixels shown{place.right - place.left, place.bottom - place.top, {}};
    if (shown.Width <= 0 || shown.Height <= 0)
        return {};
    // Rows are padded to four bytes: a width of 5 takes 15 bytes, and (15 + 3) / 4 * 4 makes 16.
    shown.Rows.resize(static_cast<size_t>((shown.Width * 3 + 3) / 4 * 4) * shown.Height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, shown.Width, shown.Height);
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shown.Width, shown.Height, screen, place.left, place.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a device context, so the old one
    // goes back first.
    SelectObject(memory, before);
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
    for (int looks = 0, still = 0; looks < most && still < stillLooks; ++looks) {
        Sleep(interval);
        TScreenPixels again = ScreenPixelsAt(place);
        // Any change starts the count again. The first look is only the reference, so three still
        // looks mean four equal pictures.
        still = again == shown ? still + 1 : 0;
        shown = std::move(again);
    }
    return shown;
}
