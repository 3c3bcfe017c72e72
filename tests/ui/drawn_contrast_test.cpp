// What the system draws itself in the program's windows (the group box's caption, the
// push buttons, the radio buttons' captions), read from the screen's pixels in the
// standard scheme and in a dark one with high contrast off. The scheme is stored before
// the program starts: a running process does not see a scheme changed from another one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/support/color_scheme.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/program_process.h"
#include "winlib/window/high_contrast.h"

namespace {

// The part of a control that holds its text and nothing else the system draws, in the
// control's client pixels.
RECT TextPartOf(HWND control, int dpi)
{
    RECT client{};
    GetClientRect(control, &client);
    const auto scaled = [dpi](int at96) { return MulDiv(at96, dpi, 96); };
    switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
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

struct TDrawnText {
    COLORREF Text = 0;
    COLORREF Background = 0;
    double Ratio = 1;
};

// The background is the colour most of the part shows; the text, the pixel that stands
// out from it most.
TDrawnText DrawnTextOf(HWND control, int dpi)
{
    RECT part = TextPartOf(control, dpi);
    MapWindowPoints(control, HWND_DESKTOP, reinterpret_cast<POINT*>(&part), 2);
    const TScreenPixels shown = SettledScreenPixelsAt(part, 30, 3, 60);
    const int stride = (shown.Width * 3 + 3) / 4 * 4;
    std::map<COLORREF, int> counts;
    std::vector<COLORREF> pixels;
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            const BYTE* pixel = &shown.Rows[static_cast<std::size_t>(y * stride + x * 3)];
            pixels.push_back(RGB(pixel[2], pixel[1], pixel[0]));
            ++counts[pixels.back()];
        }
    }
    TDrawnText drawn;
    if (pixels.empty())
        return drawn;
    drawn.Background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    drawn.Text = drawn.Background;
    for (COLORREF pixel : pixels) {
        if (const double ratio = ContrastRatio(pixel, drawn.Background); ratio > drawn.Ratio) {
            drawn.Ratio = ratio;
            drawn.Text = pixel;
        }
    }
    return drawn;
}

std::string RgbText(COLORREF color)
{
    return "RGB(" + std::to_string(GetRValue(color)) + ", " + std::to_string(GetGValue(color)) + ", " +
           std::to_string(GetBValue(color)) + ")";
}

// The buttons of every kind among the window's controls, inside the group box too.
std::vector<HWND> SystemDrawnControls(HWND window)
{
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) -> BOOL {
            if (ClassOf(child) == L"Button" && IsWindowVisible(child))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

class DrawnContrast : public StartedProgram {
protected:
    void TearDown() override { CloseProgram(); }

    void CloseProgram()
    {
        if (Main)
            PostMessageW(Main, WM_SYSCOMMAND, SC_CLOSE, 0);
        if (Program && !Program->WaitForExit(AnswerMilliseconds))
            Program->Terminate();
        Program.reset();
        Main = nullptr;
    }
};

}  // namespace

TEST_F(DrawnContrast, WhatTheSystemDrawsStandsOutInTheStandardAndTheDarkScheme)
{
    const struct {
        const char* Name;
        const TSchemeColors& Colors;
    } schemes[] = {{"the standard scheme", StandardScheme},
                   {"the dark scheme, high contrast off", DarkSchemeWithoutHighContrast}};
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(scheme.Name);
        TStoredColors stored;
        ASSERT_TRUE(stored.Set(scheme.Colors)) << "the scheme could not be stored";
        StartProgram("the main window did not show");
        if (HasFatalFailure())
            return;
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        const std::vector<HWND> controls = SystemDrawnControls(Main);
        ASSERT_GE(controls.size(), 8u) << "the group box, three push buttons and four radio buttons at least";
        for (HWND control : controls) {
            const TDrawnText drawn = DrawnTextOf(control, dpi);
            EXPECT_GE(drawn.Ratio, LeastTextContrast)
                << "\"" << Utf8(WindowText(control)) << "\" on screen: its text " << RgbText(drawn.Text) << " on "
                << RgbText(drawn.Background) << " stands out " << drawn.Ratio << " : 1";
        }
        CloseProgram();
    }
}
