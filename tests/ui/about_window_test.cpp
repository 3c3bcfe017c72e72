// The About window: modal by enabling and disabling, closed by OK or any close
// request, hidden rather than destroyed, and its links handed to the shell.
#include "tests/ui/program_windows.h"
#include "tests/ui/window_check.h"

#include <functional>
#include <initializer_list>

#include "document/maker_addresses.h"
#include "tests/support/seam.h"
#include "winlib/dialogs/shell.h"

namespace {

// Modality takes both halves: the About window can be used and the main window cannot. A visible
// About window beside an enabled main window does not count as open.
bool AboutIsOpen()
{
    return IsWindowVisible(Form2->Handle()) && IsWindowEnabled(Form2->Handle()) &&
           !IsWindowEnabled(Form1->Handle());
}

// Stricter than the negation of AboutIsOpen: all three conditions must be reversed. A
// half-finished close, such as a hidden About window with the main window still disabled, is
// neither open nor closed and fails both checks.
bool AboutIsClosed()
{
    return !IsWindowVisible(Form2->Handle()) && !IsWindowEnabled(Form2->Handle()) &&
           IsWindowEnabled(Form1->Handle());
}

struct ShellCall {
    HWND Owner;
    bool NoVerb;
    std::string File;
    bool NoParameters;
    bool NoFolder;
    INT Show;
};
// Global because the recorder is called through a plain function pointer, which can carry no
// context. It outlives a test, so a test that counts calls must clear it first.
std::vector<ShellCall> ShellCalls;

HINSTANCE WINAPI RecordShellCall(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show)
{
    // A std::string must not be built from a null pointer, so a null file is kept as an empty
    // text. For the other strings only their absence matters, and only that is kept.
    ShellCalls.push_back({owner, verb == nullptr, file ? file : "", parameters == nullptr, folder == nullptr, show});
    // ShellExecute reports success by a value above 32, so 33 is the smallest answer that the
    // caller can take for success.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(33));
}

// The box of the pixels where test holds, empty when it holds nowhere.
template <class TTest>
RECT BoxWhere(const TWindowPixels& pixels, TTest&& test)
{
    RECT box{pixels.Width, pixels.Height, 0, 0};
    for (int y = 0; y < pixels.Height; ++y)
        for (int x = 0; x < pixels.Width; ++x)
            if (test(x, y))
                box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                       std::max<LONG>(box.bottom, y + 1)};
    return box.right > box.left ? box : RECT{};
}

std::string BoxText(const RECT& box)
{
    return std::to_string(box.left) + ", " + std::to_string(box.top) + " to " + std::to_string(box.right) + ", " +
           std::to_string(box.bottom);
}

}  // namespace

// Start-up makes only the main window; the first "?" click makes the About window,
// owned by the main window, and shows it at once in the middle of the screen.
TEST_F(ProgramWindows, TheAboutWindowIsMadeWhenFirstOpenedAndCentred)
{
    // Must come before OpenAbout, since later there are two form windows. It is fatal because
    // nothing below makes sense if the About window already exists.
    ASSERT_EQ(FormWindowsOfThisThread(), std::vector<HWND>{Form1->Handle()}) << "made at start-up";
    EXPECT_FALSE(Form2->Enabled());
    EXPECT_FALSE(Form2->Visible());

    OpenAbout();
    ASSERT_TRUE(AboutIsOpen());
    EXPECT_EQ(FormWindowsOfThisThread().size(), 2u);
    EXPECT_EQ(GetWindow(Form2->Handle(), GW_OWNER), Form1->Handle());
    // The controls are of different types, so the list names its element type to have each address
    // converted to a TControl pointer.
    for (const TControl* control : std::initializer_list<const TControl*>{
             &Form2->Memo1, &Form2->Button1, &Form2->Label6, &Form2->Label3, &Form2->Label5})
        EXPECT_EQ(GetParent(control->Handle()), Form2->Handle());
    RECT frame;
    GetWindowRect(Form2->Handle(), &frame);
    // The tolerance of 1 allows for halving odd sizes. A frame 301 wide on a screen 1024 wide may
    // run from 361 to 662: the sum 1023 halves to 511, while the screen's middle is 512.
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    Form2->Button1.Click();
    Pump();
    EXPECT_TRUE(AboutIsClosed());
}

TEST_F(ProgramWindows, EveryWayOfClosingTheAboutWindowGivesBackTheMainWindow)
{
    // Opened and closed once beforehand because the window is made only at the first opening. Its
    // handle can then be kept and compared after every later closing.
    OpenAbout();
    Form2->Button1.Click();
    const HWND about = Form2->Handle();
    const struct {
        const char* What;
        std::function<void()> Close;
    } closings[] = {
        {"OK", [] { SendMessageW(Form2->Button1.Handle(), BM_CLICK, 0, 0); }},
        {"Enter on OK",
         [] {
             // Enter must go to OK itself, so the focus is put there first instead of relying on
             // where opening leaves it.
             Form2->Button1.SetFocus();
             PressKey(VK_RETURN);
         }},
        {"Alt+F4", [about] { SendMessageW(about, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [about] { SendMessageW(about, WM_CLOSE, 0, 0); }},
    };
    for (const auto& closing : closings) {
        SCOPED_TRACE(closing.What);
        // Each pass opens the window again, so it also shows that the closing before it left a
        // window that can be reopened.
        OpenAbout();
        ASSERT_TRUE(AboutIsOpen());
        closing.Close();
        Pump();
        EXPECT_TRUE(AboutIsClosed());
        EXPECT_EQ(Form2->Handle(), about) << "hidden, not destroyed";
        EXPECT_TRUE(IsWindow(about));
    }
}

TEST_F(ProgramWindows, TheAboutWindowReopensWhereItWasMoved)
{
    OpenAbout();
    // The two zeros for the size are ignored under SWP_NOSIZE; only the position changes.
    SetWindowPos(Form2->Handle(), nullptr, 37, 53, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Form2->Button1.Click();
    Pump();
    OpenAbout();
    RECT place;
    GetWindowRect(Form2->Handle(), &place);
    EXPECT_EQ(place.left, 37);
    EXPECT_EQ(place.top, 53);
}

TEST_F(ProgramWindows, TheLinksAskTheShellToOpenTheMakersAddresses)
{
    ShellCalls.clear();
    const TSeam seam(ShellExecuteFunction, &RecordShellCall);
    OpenAbout();
    // Pressed on one link and let go over the other: neither opens.
    POINT overLabel5{2, 2};
    // The messages go to Label3 although the pointer is over Label5, as they would while Label3
    // holds the mouse. The point is therefore converted from Label5's coordinates to Label3's.
    MapWindowPoints(Form2->Label5.Handle(), Form2->Label3.Handle(), &overLabel5, 1);
    PostMessageW(Form2->Label3.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageW(Form2->Label3.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(overLabel5.x, overLabel5.y));
    PostMessageW(Form2->Label3.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(overLabel5.x, overLabel5.y));
    Pump();
    EXPECT_TRUE(ShellCalls.empty()) << "a link opened without a click on it";
    Click(Form2->Label3.Handle());
    Click(Form2->Label5.Handle());

    // Fatal, because the loop below reads elements 0 and 1.
    ASSERT_EQ(ShellCalls.size(), 2u);
    const std::string expected[] = {std::string("mailto:") + MailAddress, std::string("http://") + SiteAddress};
    for (std::size_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(expected[index]);
        const ShellCall& call = ShellCalls[index];
        EXPECT_EQ(call.Owner, Form2->Handle());
        EXPECT_TRUE(call.NoVerb);
        EXPECT_EQ(call.File, expected[index]);
        EXPECT_TRUE(call.NoParameters);
        EXPECT_TRUE(call.NoFolder);
        EXPECT_EQ(call.Show, SW_RESTORE);
    }
    EXPECT_TRUE(AboutIsOpen()) << "a link leaves both windows as they were";
}

// The description is read from its start: Tab into it selects nothing and shows line 1.
TEST_F(ProgramWindows, TabIntoTheDescriptionLeavesItUnselectedAtItsStart)
{
    OpenAbout();
    const HWND memo = Form2->Memo1.Handle();
    // An equal start and end make an empty selection, here a caret after the last character. With
    // the scrolling below, it gives Tab both a caret and a scroll position to put back.
    const LPARAM end = GetWindowTextLengthW(memo);
    SendMessageW(memo, EM_SETSEL, end, end);
    SendMessageW(memo, WM_VSCROLL, SB_BOTTOM, 0);
    ASSERT_GT(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the text fits: nothing to scroll back";
    // From the last stop, the web link, Tab goes round to the description.
    Form2->Label5.SetFocus();
    PressKey(VK_TAB);
    ASSERT_EQ(FocusedWindow(), memo);
    // Both start at 1, so a message that wrote nothing could not pass for the expected zeros.
    DWORD start = 1, stop = 1;
    SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&stop));
    EXPECT_EQ(start, 0u) << "the caret is not at the start";
    EXPECT_EQ(stop, 0u) << "text is selected";
    EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "not scrolled to the top";
}

// The focus rectangle a link shows once Tab has brought the focus to it stands a pixel
// clear of every pixel of its text, the underline and descenders included; the text is
// where a right-justified label's text is, its cell ending at the label's right edge.
TEST_F(ProgramWindows, ALinksFocusRectangleStandsClearOfItsTextWhichStaysInPlace)
{
    OpenAbout();
    const int dpi = Form2->PixelsPerInch();
    const struct {
        const char* Name;
        const TLabel& Link;
        int Right;  // the text's right edge and top at 96 dpi
        int Top;
    } links[] = {{"Form2.Label3", Form2->Label3, 244, 158}, {"Form2.Label5", Form2->Label5, 244, 174}};
    const COLORREF background = GetSysColor(COLOR_BTNFACE);
    for (const auto& link : links) {
        SCOPED_TRACE(link.Name);
        const HWND window = link.Link.Handle();
        Form2->Button1.SetFocus();
        for (int tab = 0; tab < 3 && FocusedWindow() != window; ++tab)
            PressKey(VK_TAB);
        ASSERT_EQ(FocusedWindow(), window) << "Tab does not reach the link";
        const TWindowPixels focused = ShownPixels(window);
        Form2->Button1.SetFocus();
        Pump();
        const TWindowPixels unfocused = ShownPixels(window);

        const RECT text = BoxWhere(unfocused, [&](int x, int y) { return unfocused.At(x, y) != background; });
        const RECT ring = BoxWhere(focused, [&](int x, int y) { return focused.At(x, y) != unfocused.At(x, y); });
        ASSERT_FALSE(IsRectEmpty(&text)) << "no text on the screen";
        ASSERT_FALSE(IsRectEmpty(&ring)) << "no focus rectangle on the screen";
        RECT clear = text;
        InflateRect(&clear, 1, 1);
        const RECT crossed = BoxWhere(focused, [&](int x, int y) {
            const POINT point{x, y};
            return focused.At(x, y) != unfocused.At(x, y) && PtInRect(&clear, point);
        });
        EXPECT_TRUE(IsRectEmpty(&crossed)) << "the focus rectangle (" << BoxText(ring) << ") crosses or touches the text ("
                                           << BoxText(text) << ") at " << BoxText(crossed);
        EXPECT_TRUE(ring.left < clear.left && ring.top < clear.top && ring.right > clear.right &&
                    ring.bottom > clear.bottom)
            << "the focus rectangle (" << BoxText(ring) << ") is not round the text (" << BoxText(text)
            << ") a pixel clear of it on every side";

        // The text in the About window: inside its cell, which ends at the label's right edge.
        RECT shownText = text;
        MapWindowPoints(window, Form2->Handle(), reinterpret_cast<POINT*>(&shownText), 2);
        const SIZE extent = TextExtentIn(window, WindowText(window));
        const RECT cell{Scaled(link.Right, dpi) - extent.cx, Scaled(link.Top, dpi), Scaled(link.Right, dpi),
                        Scaled(link.Top, dpi) + extent.cy};
        RECT inside{};
        IntersectRect(&inside, &shownText, &cell);
        EXPECT_TRUE(EqualRect(&inside, &shownText) && shownText.right >= cell.right - 1)
            << "the text shows at " << BoxText(shownText) << ", not in its cell " << BoxText(cell)
            << " reaching its right edge";
    }
}
