// The main window's "?" button as the screen shows it to a user with the mouse: a
// raised button at rest and under the mouse, sunk only while pressed on it.
#include "tests/ui/program_windows.h"
#include "tests/ui/window_check.h"

#include <string>

TEST_F(ProgramWindows, TheHelpButtonIsRaisedUntilPressedAndSunkWhilePressedOnIt)
{
    Form1->Button3.SetFocus();
    HWND button = Form1->SpeedButton1.Handle();
    const LPARAM on = MAKELPARAM(5, 5);
    const LPARAM off = MAKELPARAM(60, 5);
    const struct {
        const char* State;
        UINT Message;  // 0: none, the button as it starts
        WPARAM Keys;
        LPARAM Point;
        const char* Edge;
    } steps[] = {
        {"at rest", 0, 0, 0, "raised"},
        {"under the mouse", WM_MOUSEMOVE, 0, on, "raised"},
        {"pressed", WM_LBUTTONDOWN, MK_LBUTTON, on, "sunken"},
        {"pressed, the mouse moved off it", WM_MOUSEMOVE, MK_LBUTTON, off, "raised"},
        {"pressed, the mouse back on it", WM_MOUSEMOVE, MK_LBUTTON, on, "sunken"},
        {"pressed, the mouse off it again", WM_MOUSEMOVE, MK_LBUTTON, off, "raised"},
        {"released off it", WM_LBUTTONUP, 0, off, "raised"},
        {"the mouse gone", WM_MOUSELEAVE, 0, 0, "raised"},
    };
    for (const auto& step : steps) {
        if (step.Message)
            PostMessageW(button, step.Message, step.Keys, step.Point);
        Pump();
        const TWindowPixels shown = ShownPixels(button);
        EXPECT_EQ(EdgeSeen(shown), step.Edge) << "Form1.SpeedButton1 " << step.State;
        EXPECT_GT(shown.CountOf(RGB(255, 255, 255), 2), 0) << "Form1.SpeedButton1 " << step.State
                                                            << ": no white pixel of its \"?\" inside the edge";
    }
    EXPECT_FALSE(Form2 && Form2->Visible()) << "released off the button, it opened the About window";
    EXPECT_EQ(FocusedWindow(), Form1->Button3.Handle()) << "the button took the focus";
}
