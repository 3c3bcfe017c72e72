// What the system draws itself in the program's windows (the group box's caption, the
// push buttons, the radio buttons' captions), read from the screen's pixels in the
// standard scheme and in a dark one with high contrast off, at 96 dpi and, in the
// prefixes made for them, at each other start-up dpi. The scheme and the dpi are stored
// before the program starts: a running process does not see them changed from another
// one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/color_scheme.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/program_process.h"
#include "tests/ui/screen_dpi.h"
#include "tests/ui/window_check.h"
#include "tests/ui/window_tables.h"
#include "winlib/window/high_contrast.h"

namespace {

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
    void TearDown() override
    {
        CloseProgram();
        if (OwnPrefixDpi() != 0)
            SetScreenDpi(96);
    }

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
    const int dpi = OwnPrefixDpi() != 0 ? OwnPrefixDpi() : 96;
    if (dpi != 96)
        SetScreenDpi(static_cast<DWORD>(dpi));
    for (const auto& scheme : schemes) {
        SCOPED_TRACE(std::string(scheme.Name) + " at " + std::to_string(dpi) + " dpi");
        TStoredColors stored;
        ASSERT_TRUE(stored.Set(scheme.Colors)) << "the scheme could not be stored";
        StartProgram("the main window did not show");
        if (HasFatalFailure())
            return;
        RECT client{};
        GetClientRect(Main, &client);
        ASSERT_EQ(client.bottom, MulDiv(MainWindowTable.Window.ClientHeight, dpi, 96))
            << "the main window is not laid out at " << dpi << " dpi";
        const std::vector<HWND> controls = SystemDrawnControls(Main);
        ASSERT_GE(controls.size(), 8u) << "the group box, three push buttons and four radio buttons at least";
        for (HWND control : controls) {
            const TShownText drawn = ShownButtonText(control, dpi);
            EXPECT_GE(drawn.Ratio, LeastTextContrast)
                << "\"" << Utf8(WindowText(control)) << "\" on screen: its text " << RgbText(drawn.Text) << " on "
                << RgbText(drawn.Background) << " stands out " << drawn.Ratio << " : 1";
        }
        CloseProgram();
    }
}
