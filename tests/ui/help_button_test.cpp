// The main window's "?" button as the screen shows it to a user with the mouse: a
// raised button at rest, framed inside its edge under the mouse,
// sunk only while pressed on it, raised again when the press is cut off, and a tip
// that says what it does once the mouse rests on it.
#include "tests/ui/program_process.h"
#include "tests/ui/program_windows.h"
#include "tests/ui/window_check.h"

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>

#include "winlib/window/high_contrast.h"

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// The least contrast the accessibility guidelines ask of the parts of a control.
constexpr double LeastPartContrast = 3.0;

// Whether the button is framed as under the mouse: the ring inside its edge of one
// colour that stands out from the face.
bool FramedAsHot(const TWindowPixels& shown)
{
    const std::optional<COLORREF> ring = HotFrameSeen(shown);
    return ring && ContrastRatio(*ring, GetSysColor(COLOR_BTNFACE)) >= LeastPartContrast;
}

// What the screen shows of the button: its edge, its white "?" and, under the mouse
// only, the frame inside the edge; elsewhere that ring is the face.
void ExpectShown(HWND button, const char* edge, bool hot, const std::string& state)
{
    const TWindowPixels shown = ShownPixels(button);
    EXPECT_EQ(EdgeSeen(shown), edge) << "Form1.SpeedButton1 " << state;
    EXPECT_GT(GlyphPixels(shown, White), 0) << "Form1.SpeedButton1 " << state
                                            << ": no white pixel of its \"?\" inside its face";
    const std::optional<COLORREF> ring = HotFrameSeen(shown);
    const std::string seen = ring ? RgbText(*ring) : std::string("of several colours");
    if (hot)
        EXPECT_TRUE(FramedAsHot(shown)) << "Form1.SpeedButton1 " << state << ": the ring inside its edge is " << seen
                                        << ", no frame that stands out " << LeastPartContrast
                                        << " : 1 from the face";
    else
        EXPECT_TRUE(ring && *ring == GetSysColor(COLOR_BTNFACE))
            << "Form1.SpeedButton1 " << state << ": the ring inside its edge is " << seen
            << ", not the face: framed as if under the mouse";
}

// A point of the main window's client area (at 96 dpi) on the screen.
POINT OnScreen(HWND window, int x, int y)
{
    POINT point{x, y};
    ClientToScreen(window, &point);
    return point;
}

// This thread's tooltip window that shows now, if any.
HWND ShownTip()
{
    HWND shown = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            if (ClassOf(window) == TOOLTIPS_CLASSW && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&shown));
    return shown;
}

}  // namespace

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
        bool Hot;
    } steps[] = {
        {"at rest", 0, 0, 0, "raised", false},
        {"under the mouse", WM_MOUSEMOVE, 0, on, "raised", true},
        {"pressed", WM_LBUTTONDOWN, MK_LBUTTON, on, "sunken", false},
        {"pressed, the mouse moved off it", WM_MOUSEMOVE, MK_LBUTTON, off, "raised", false},
        {"pressed, the mouse back on it", WM_MOUSEMOVE, MK_LBUTTON, on, "sunken", false},
        {"pressed, the mouse off it again", WM_MOUSEMOVE, MK_LBUTTON, off, "raised", false},
        {"released off it", WM_LBUTTONUP, 0, off, "raised", false},
        {"the mouse gone", WM_MOUSELEAVE, 0, 0, "raised", false},
    };
    for (const auto& step : steps) {
        if (step.Message)
            PostMessageW(button, step.Message, step.Keys, step.Point);
        Pump();
        ExpectShown(button, step.Edge, step.Hot, step.State);
    }
    EXPECT_FALSE(Form2 && Form2->Visible()) << "released off the button, it opened the About window";
    EXPECT_EQ(FocusedWindow(), Form1->Button3.Handle()) << "the button took the focus";
}

// A press that loses the mouse before its release (another window takes the capture,
// as a window brought up by Alt+Tab or a menu does, or the system cancels the mode)
// leaves the button raised, and the release that follows clicks nothing.
TEST_F(ProgramWindows, AHelpButtonPressCutOffBeforeItsReleaseLeavesItRaisedAndClicksNothing)
{
    HWND button = Form1->SpeedButton1.Handle();
    const LPARAM on = MAKELPARAM(5, 5);
    const struct {
        const char* Cut;
        std::function<void()> Take;
    } cuts[] = {
        {"the capture taken by another window", [] { SetCapture(Form1->Button3.Handle()); }},
        {"WM_CANCELMODE", [button] { SendMessageW(button, WM_CANCELMODE, 0, 0); }},
    };
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.Cut);
        PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, on);
        Pump();
        ASSERT_EQ(EdgeSeen(ShownPixels(button)), "sunken") << "the press did not sink the button";
        cut.Take();
        Pump();
        EXPECT_EQ(EdgeSeen(ShownPixels(button)), "raised")
            << "Form1.SpeedButton1 stays drawn sunk after its press was cut off";
        ReleaseCapture();
        PostMessageW(button, WM_LBUTTONUP, 0, on);
        Pump();
        EXPECT_FALSE(Form2 && Form2->Visible()) << "the release after the cut-off press opened the About window";
    }
}

// With the real mouse: resting on the "?" frames it as hot and, after the system's
// usual delay, shows the system's tooltip saying what it does; moving away ends both.
TEST_F(ProgramWindows, UnderTheMouseTheHelpButtonLightsUpAndItsTipSaysWhatItDoes)
{
    HWND button = Form1->SpeedButton1.Handle();
    RECT client{};
    GetClientRect(button, &client);
    const POINT over = OnScreen(button, client.right / 2, client.bottom / 2);
    // Between the "?" and Start, where no control is.
    const POINT away = OnScreen(Form1->Handle(), Form1->Scale(180), Form1->Scale(270));
    auto framed = [&] { return FramedAsHot(ShownPixels(button)); };
    // However the test ends, the mouse is left off the button for the tests after it.
    const struct TMouseAway {
        POINT Point;
        ~TMouseAway() { MoveMouse(Point); }
    } leaveAway{away};

    MoveMouse(away);
    WaitUntil([&] { return !framed(); }, 1000);
    ASSERT_EQ(WindowFromPoint(over), button) << "another window covers Form1.SpeedButton1";
    ExpectShown(button, "raised", false, "with the mouse away");

    MoveMouse(over);
    EXPECT_TRUE(WaitUntil(framed, 2000)) << "Form1.SpeedButton1 under the mouse: not framed as hot";
    ExpectShown(button, "raised", true, "under the mouse");

    HWND tip = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (tip = ShownTip()) != nullptr; }, 5000))
        << "no tooltip showed while the mouse rested on Form1.SpeedButton1";
    EXPECT_EQ(static_cast<UINT>(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)), GetDoubleClickTime())
        << "the tip waits other than the system's usual delay";
    wchar_t text[256] = {};
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.lpszText = text;
    ASSERT_TRUE(SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) << "the tip shows no tool";
    EXPECT_EQ(reinterpret_cast<HWND>(tool.uId), button) << "the tip shown is not Form1.SpeedButton1's";
    const std::wstring expected = L"О программе (F1)";
    EXPECT_TRUE(text == expected) << "the tip says \"" << Utf8(text) << "\", expected \"" << Utf8(expected) << '"';
    EXPECT_GT(ShownPixels(tip).CountOf(GetSysColor(COLOR_INFOTEXT)), 0)
        << "the screen shows no pixel of the tip's text colour " << RgbText(GetSysColor(COLOR_INFOTEXT));

    MoveMouse(away);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(tip) && !framed(); }, 2000))
        << "with the mouse gone, the tip still shows or the button is still framed as hot";
}
