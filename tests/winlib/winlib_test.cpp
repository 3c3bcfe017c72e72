// The window library driven in-process as a user would: scroll codes and keys,
// radio groups, tab order, Enter and Escape, the error box, texts and the forms.
#include "test_windows.h"

#include "platform/file_output.h"
#include "tests/support/color_scheme.h"
#include "tests/support/high_contrast_setting.h"
#include "tests/support/process_windows.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/seam.h"
#include "tests/support/user_input.h"
#include "winlib/window/dpi.h"
#include "winlib/window/high_contrast.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The title the tests give the application: the error box's caption.
constexpr const wchar_t* TestTitle = L"\u041F\u0440\u043E\u0431\u0430";

// GetFocus reports the focus window of the calling thread's own queue, so this holds only for a
// control whose window lives on the test's thread.
bool HasFocus(const TControl& control)
{
    return GetFocus() == control.Handle();
}

// Reads the live window style instead of asking the control object, because the library moves
// WS_TABSTOP from one radio button to another together with the check.
bool IsTabStop(const TControl& control)
{
    return (GetWindowLongPtrW(control.Handle(), GWL_STYLE) & WS_TABSTOP) != 0;
}

// Turns window handles into member names so that a failed tab-order comparison prints readable
// text. A handle that matches none of the listed controls becomes "?", so focus landing somewhere
// unexpected shows up as a mismatch and is not skipped.
std::vector<std::string> Names(const TControlsForm& form, const std::vector<HWND>& windows)
{
    const std::vector<std::pair<const TControl*, std::string>> known = {
        {&form.FirstBar, "FirstBar"},   {&form.BoxButton1, "BoxButton1"}, {&form.Edit, "Edit"},
        {&form.BoxButton2, "BoxButton2"}, {&form.BoxRadio1, "BoxRadio1"}, {&form.BoxRadio2, "BoxRadio2"},
        {&form.BoxRadio3, "BoxRadio3"}, {&form.Button, "Button"},         {&form.RadioA, "RadioA"},
        {&form.Slider, "Slider"},       {&form.RadioB, "RadioB"},         {&form.SpeedButton, "SpeedButton"}};
    std::vector<std::string> names;
    for (HWND window : windows) {
        std::string name = "?";
        for (const auto& [control, controlName] : known)
            if (control->Handle() == window)
                name = controlName;
        names.push_back(name);
    }
    return names;
}

// Gives each test a new form, while Application is shared by all of them. A test that changes a
// handler or a position on the form therefore leaves nothing behind for the next one.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application.Initialize();
        Application.SetTitle("Проба");
        Form = std::make_unique<TControlsForm>();
        Activate(*Form);
    }
    // A test may already have reset Form itself; resetting an empty pointer then does nothing.
    void TearDown() override { Form.reset(); }

    // Imitates what a scroll bar control does when it is used: it notifies its parent, with the
    // code in the low word of wParam, the thumb position in the high word and its own handle in
    // lParam. The form has to route the message back to the right bar by that handle.
    void Scroll(TScrollBar& bar, WORD code, WORD position = 0)
    {
        SendMessageW(Form->Handle(), WM_HSCROLL, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar.Handle()));
    }

    std::unique_ptr<TControlsForm> Form;
};

// ThumbPosition counts only for SB_THUMBTRACK and SB_THUMBPOSITION; the other codes work from
// Start.
struct TScrollCase {
    int Start;
    WORD Code;
    WORD ThumbPosition;
    int Expected;
};

// The expectations follow from a range of 0 to 50, a line of 1 and a page of 5. A page right from
// 48 would reach 53 and stops at 50, a page left from 3 would reach -2 and stops at 0, and a thumb
// dragged to 60 is held at 50. SB_ENDSCROLL only marks the end of the gesture and must leave 25
// alone.
TEST_F(WindowTest, EachScrollCodeMovesThePositionClampedAndRaisesTheChange)
{
    const TScrollCase cases[] = {
        {0, SB_LINERIGHT, 0, 1},     {5, SB_LINELEFT, 0, 4},        {0, SB_LINELEFT, 0, 0},
        {0, SB_PAGERIGHT, 0, 5},     {20, SB_PAGELEFT, 0, 15},      {3, SB_PAGELEFT, 0, 0},
        {48, SB_PAGERIGHT, 0, 50},   {50, SB_LINERIGHT, 0, 50},     {0, SB_THUMBTRACK, 17, 17},
        {0, SB_THUMBPOSITION, 33, 33}, {0, SB_THUMBTRACK, 60, 50},  {25, SB_LEFT, 0, 0},
        {25, SB_RIGHT, 0, 50},       {25, SB_ENDSCROLL, 0, 25},
    };
    for (const TScrollCase& test : cases) {
        // Setting the start explicitly keeps the rows independent of each other, whatever position
        // the previous one ended on.
        Form->Slider.SetPosition(test.Start);
        Scroll(Form->Slider, test.Code, test.ThumbPosition);
        EXPECT_EQ(Form->Slider.Position(), test.Expected) << "from " << test.Start << ", code " << test.Code;
        // The object's position and the native thumb are kept in two places, so both are compared;
        // a bar that updated only its own field would pass the check above and still draw the old
        // thumb.
        EXPECT_EQ(GetScrollPos(Form->Slider.Handle(), SB_CTL), test.Expected) << "thumb, code " << test.Code;
        EXPECT_EQ(WindowText(Form->Counter.Handle()), std::to_wstring(test.Expected));
    }
}

TEST_F(WindowTest, SettingThePositionInsideTheChangeHandlerRaisesItAgainAndSettles)
{
    // A handler that takes any position above 40 back to 40.
    std::vector<int> seen;
    // This replaces the form's own handler. The inner SetPosition raises the event again before
    // the outer call returns: at 45 the handler records 45 and sets 40, the nested call records
    // 40, finds it within the limit and stops.
    Form->Slider.OnChange = [&] {
        seen.push_back(Form->Slider.Position());
        if (Form->Slider.Position() > 40)
            Form->Slider.SetPosition(40);
    };
    Scroll(Form->Slider, SB_THUMBTRACK, 45);
    EXPECT_EQ(seen, (std::vector<int>{45, 40}));
    // No change, no event.
    Form->Slider.SetPosition(40);
    // 1000 is clamped to 50 before the handler runs, so the handler sees 50 and then 40. The
    // preceding call with an unchanged 40 adds nothing to the list.
    Form->Slider.SetPosition(1000);
    EXPECT_EQ(seen, (std::vector<int>{45, 40, 50, 40}));
    // The outer change finishes after the nested one, so this catches an outer call that would
    // write its older value, 50, back to the native thumb.
    EXPECT_EQ(GetScrollPos(Form->Slider.Handle(), SB_CTL), 40);
    EXPECT_EQ(Form->FirstBar.Position(), 0);
}

// The up and down keys must work on a horizontal bar too: down adds one like right, up subtracts
// one like left. Next and prior move by the page of 5, home and end go to the limits 0 and 50.
TEST_F(WindowTest, AFocusedScrollBarAnswersTheKeysThroughTheMessageLoop)
{
    const struct {
        WORD Key;
        int Start;
        int Expected;
    } cases[] = {
        {VK_RIGHT, 0, 1}, {VK_DOWN, 1, 2},    {VK_LEFT, 5, 4}, {VK_UP, 5, 4},
        {VK_NEXT, 0, 5},  {VK_PRIOR, 20, 15}, {VK_END, 0, 50}, {VK_HOME, 50, 0},
    };
    Form->Slider.SetFocus();
    ASSERT_TRUE(HasFocus(Form->Slider));
    for (const auto& test : cases) {
        Form->Slider.SetPosition(test.Start);
        PressKey(test.Key);
        EXPECT_EQ(Form->Slider.Position(), test.Expected) << "key " << test.Key << " from " << test.Start;
        // Arrow keys are also the usual way to move between the controls of a dialog, so the bar
        // must keep them for itself and not lose the focus.
        EXPECT_TRUE(HasFocus(Form->Slider));
    }
}

// The three clicks build on each other from position 0: the right arrow gives 1, a page of 5 gives
// 6, and the left arrow gives 5.
TEST_F(WindowTest, MouseClicksOnTheArrowsAndBesideTheThumbStepTheSlider)
{
    HWND bar = Form->Slider.Handle();
    RECT client{};
    GetClientRect(bar, &client);
    const int middle = client.bottom / 2;
    auto click = [&](int x) { ClickAt(bar, x, middle); };
    click(client.right - 3);  // the right arrow
    EXPECT_EQ(Form->Slider.Position(), 1);
    // At position 1 of 50 the thumb is still near the left end, so a point at three quarters of
    // the width falls on the track to its right and counts as a page, not as a drag.
    click(client.right * 3 / 4);  // beside the thumb
    EXPECT_EQ(Form->Slider.Position(), 6);
    click(2);  // the left arrow
    EXPECT_EQ(Form->Slider.Position(), 5);
    EXPECT_EQ(WindowText(Form->Counter.Handle()), L"5");
}

TEST_F(WindowTest, RadioButtonsOfOneParentStayExclusiveAcrossAScrollBarBetweenThem)
{
    ASSERT_TRUE(Form->RadioB.Checked());
    SendMessageW(Form->RadioA.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(Form->RadioA.Checked());
    EXPECT_FALSE(Form->RadioB.Checked());
    // The check is read from the native button as well as from the object, since the two could
    // drift apart when the library unchecks the other button of a group.
    EXPECT_EQ(SendMessageW(Form->RadioA.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(Form->RadioB.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_TRUE(IsTabStop(Form->RadioA));
    // The tab stop travels with the check, so Tab enters a group at its checked button only.
    EXPECT_FALSE(IsTabStop(Form->RadioB));
    // The group box's buttons are a group of their own.
    EXPECT_TRUE(Form->BoxRadio2.Checked());

    SendMessageW(Form->RadioB.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(Form->RadioB.Checked());
    EXPECT_FALSE(Form->RadioA.Checked());
    EXPECT_FALSE(IsTabStop(Form->RadioA));
    EXPECT_TRUE(Form->BoxRadio2.Checked());
}

// Starting from the second of three buttons, right goes to the third, down wraps to the first, and
// up wraps back to the third. Each move carries focus, check and tab stop together.
TEST_F(WindowTest, ArrowKeysMoveTheCheckWithinTheGroupAndWrap)
{
    Form->BoxRadio2.SetFocus();
    PressKey(VK_RIGHT);
    EXPECT_TRUE(Form->BoxRadio3.Checked());
    EXPECT_TRUE(HasFocus(Form->BoxRadio3));
    EXPECT_FALSE(Form->BoxRadio2.Checked());
    PressKey(VK_DOWN);  // past the last one, back to the first
    EXPECT_TRUE(Form->BoxRadio1.Checked());
    EXPECT_TRUE(IsTabStop(Form->BoxRadio1));
    EXPECT_FALSE(IsTabStop(Form->BoxRadio3));
    PressKey(VK_UP);
    EXPECT_TRUE(Form->BoxRadio3.Checked());
    EXPECT_TRUE(Form->RadioB.Checked());  // the form's group is untouched
}

namespace {

RECT PlaceInParent(HWND window)
{
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The radio buttons of the growth form, each with the control beside it, if any.
struct TGrowingRadio {
    const char* Name;
    const TRadioButton& Radio;
    const char* NeighbourName;
    const TControl* Neighbour;
};

std::vector<TGrowingRadio> GrowingRadios(const TGrowthForm& form)
{
    return {{"BesideEarlier", form.BesideEarlier, "EarlierNeighbour", &form.EarlierNeighbour},
            {"Alone", form.Alone, "the form's edge", nullptr},
            {"BesideLater", form.BesideLater, "LaterNeighbour", &form.LaterNeighbour},
            {"BoxFirst", form.BoxFirst, "BoxSecond", &form.BoxSecond},
            {"BoxSecond", form.BoxSecond, "the group box's edge", nullptr}};
}

// Each radio button as wide as its caption needs, as far as the next control beside it
// or its parent's edge, and never over it; as high as the system's button needs.
void ExpectGrownToTheirCaptions(const TGrowthForm& form)
{
    for (const TGrowingRadio& growing : GrowingRadios(form)) {
        const HWND radio = growing.Radio.Handle();
        SIZE needed{};
        ASSERT_TRUE(SendMessageW(radio, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&needed))) << growing.Name;
        ASSERT_GT(needed.cx, form.Scale(40)) << growing.Name << ": its caption fits without growing";
        const RECT place = PlaceInParent(radio);
        RECT parent{};
        GetClientRect(GetParent(radio), &parent);
        const int room = growing.Neighbour ? PlaceInParent(growing.Neighbour->Handle()).left : parent.right;
        EXPECT_LE(place.right, room) << growing.Name << ": grown over " << growing.NeighbourName << " (its right edge "
                                     << place.right << ", the room ends at " << room << ")";
        EXPECT_GE(place.right - place.left, std::min<int>(needed.cx, room - place.left))
            << growing.Name << ": " << place.right - place.left << " pixels wide, its caption needs " << needed.cx
            << " and there is room for " << room - place.left << " (not fitted)";
        EXPECT_GE(place.bottom - place.top, std::max<int>(needed.cy, form.Scale(17))) << growing.Name << ": too low";
        EXPECT_EQ(place.left, form.Scale(growing.Radio.Handle() == form.BoxSecond.Handle() ? 90 : 10))
            << growing.Name << ": its left edge moved";
    }
}

int DpiOfTheScreen = 96;
UINT WINAPI TheScreensDpi(HWND)
{
    return static_cast<UINT>(DpiOfTheScreen);
}

class RadioButtonGrowth : public testing::Test {
protected:
    void SetUp() override { Application.Initialize(); }
};

}  // namespace

TEST_F(RadioButtonGrowth, ARadioButtonGrowsToItsCaptionButNeverOverTheNextControlBesideIt)
{
    const TCommonControls6 controls;
    ASSERT_TRUE(controls.Active());
    TGrowthForm form;
    Activate(form);
    ExpectGrownToTheirCaptions(form);
}

// Moved to a screen of 144 dpi and back, as the system reports it: each radio button is
// fitted again once every neighbour is in its new place.
TEST_F(RadioButtonGrowth, AfterAChangeOfDpiEachRadioButtonIsFittedAgain)
{
    const TSeam seam(GetDpiForWindowFunction, &TheScreensDpi);
    DpiOfTheScreen = SystemDpi();
    const TCommonControls6 controls;
    ASSERT_TRUE(controls.Active());
    TGrowthForm form;
    Activate(form);
    for (const int dpi : {SystemDpi() * 3 / 2, SystemDpi()}) {
        SCOPED_TRACE("moved to a screen of " + std::to_string(dpi) + " dpi");
        DpiOfTheScreen = dpi;
        RECT frame{}, client{};
        GetWindowRect(form.Handle(), &frame);
        GetClientRect(form.Handle(), &client);
        const RECT suggested{frame.left, frame.top,
                             frame.left + (frame.right - frame.left - client.right) + DpiScale(320, dpi),
                             frame.top + (frame.bottom - frame.top - client.bottom) + DpiScale(160, dpi)};
        SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Application.ProcessMessages();
        ASSERT_EQ(form.PixelsPerInch(), dpi);
        ExpectGrownToTheirCaptions(form);
    }
}

// Seven steps from the first bar make one full round, so the list ends where it began. The edit
// box, the speed button and the unchecked radio buttons are missing from it because they are not
// tab stops, and the group box's children come between the first bar and the form's later
// controls.
TEST_F(WindowTest, TabWalksIntoTheGroupBoxAndVisitsOnlyTabStopsInCreationOrder)
{
    Form->FirstBar.SetFocus();
    std::vector<HWND> visited{GetFocus()};
    for (int step = 0; step < 7; ++step) {
        PressKey(VK_TAB);
        visited.push_back(GetFocus());
    }
    EXPECT_EQ(Names(*Form, visited), (std::vector<std::string>{"FirstBar", "BoxButton1", "BoxButton2", "BoxRadio2",
                                                               "Button", "Slider", "RadioB",
                                                               "FirstBar"}));
}

TEST_F(WindowTest, EnterAndSpacePressOnlyAFocusedButtonAndEscapePressesNothing)
{
    Form->FirstBar.SetFocus();
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Form->Clicks.empty());
    // A dialog-style Escape would dismiss the window, so the form must still be showing here.
    EXPECT_TRUE(Form->Visible());

    Form->Button.SetFocus();
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(Form->Clicks.empty());
    PressKey(VK_RETURN);
    EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"Button"}));
    PressKey(VK_SPACE);
    EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"Button", "Button"}));

    // Dialog keyboard handling sends Enter to the default button or IDOK and Escape to IDCANCEL,
    // whichever control has the focus. A button that carried one of these ids or the default style
    // could be pressed without being focused, so none of the three may appear.
    for (const TControl* control : std::initializer_list<const TControl*>{&Form->BoxButton1, &Form->Button}) {
        const auto id = GetDlgCtrlID(control->Handle());
        EXPECT_NE(id, IDOK);
        EXPECT_NE(id, IDCANCEL);
        EXPECT_EQ(GetWindowLongPtrW(control->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    }
}

// Both ways to a click are tried, the native message and the object's own Click, and neither may
// reach the handler while the button is disabled.
TEST_F(WindowTest, ADisabledButtonIsNotPressed)
{
    Form->Button.SetEnabled(false);
    SendMessageW(Form->Button.Handle(), BM_CLICK, 0, 0);
    Form->Button.Click();
    EXPECT_FALSE(Form->Button.Enabled());
    EXPECT_TRUE(Form->Clicks.empty());
}

TEST_F(WindowTest, TheSpeedButtonIsPressedWithTheMouseAndLeavesTheFocusWhereItWas)
{
    Form->Button.SetFocus();
    HWND button = Form->SpeedButton.Handle();
    ClickAt(button, 5, 5);
    EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"SpeedButton"}));
    EXPECT_TRUE(HasFocus(Form->Button));

    // Released outside: no click.
    PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The messages are posted, so they wait in order until ProcessMessages runs. MK_LBUTTON says
    // that the button is still held during the move; the release then carries no button flag.
    PostMessageW(button, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 5));
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
    Application.ProcessMessages();
    EXPECT_EQ(Form->Clicks.size(), 1u);
}

// What a control's parent answers for it while the system draws it: the text colour set
// in the device context and the background brush.
std::pair<COLORREF, HBRUSH> ColorsGivenTo(const TControl& control)
{
    // Asks the parent exactly as the system would before drawing. The text colour must be read
    // before ReleaseDC, because it is stored in the device context and not in the answer, which is
    // only the brush.
    HDC dc = GetDC(control.Handle());
    // The system sends this message for labels and also for read-only or disabled edit boxes, so
    // one helper can examine both kinds of control.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(control.Handle()), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(control.Handle())));
    const COLORREF text = GetTextColor(dc);
    ReleaseDC(control.Handle(), dc);
    return {text, brush};
}

// The colours a control was given give way to the system's while high contrast is on:
// an edit box's own background to the window colour, a label's own text colour to the
// window text colour; with the setting off again they are back.
TEST_F(WindowTest, UnderHighContrastTheColoursGivenToControlsGiveWayToTheSystems)
{
    constexpr COLORREF editBackground = 0x00C0FFEE;
    constexpr COLORREF labelText = RGB(128, 64, 0);  // 7.3 : 1 on the button face, kept with the setting off
    Form->Edit.SetColor(editBackground);
    Form->Counter.SetFontColor(labelText);
    THighContrastSetting setting;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "high contrast on" : "high contrast off");
        setting.Set(on);
        LOGBRUSH edit{};
        ASSERT_TRUE(GetObjectW(ColorsGivenTo(Form->Edit).second, sizeof edit, &edit));
        EXPECT_EQ(edit.lbColor, on ? GetSysColor(COLOR_WINDOW) : editBackground) << "the edit box's background";
        EXPECT_EQ(ColorsGivenTo(Form->Counter).first, on ? GetSysColor(COLOR_WINDOWTEXT) : labelText)
            << "the label's text";
    }
}

// What the screen shows inside a window's client area, margin pixels in from each side.
TScreenPixels ShownInside(HWND window, int margin)
{
    Application.ProcessMessages();
    RECT place{};
    GetClientRect(window, &place);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
    InflateRect(&place, -margin, -margin);
    return SettledScreenPixelsAt(place, 20, 3, 50);
}

// The colour drawn and none of the others it could have been.
void ExpectDrawnIn(const char* what, const TScreenPixels& shown, COLORREF drawn, std::vector<COLORREF> others)
{
    EXPECT_GT(shown.CountOf(drawn), 0) << what << ": not drawn in " << RgbText(drawn);
    for (COLORREF other : others) {
        if (other != drawn) {
            EXPECT_EQ(shown.CountOf(other), 0) << what << ": drawn in " << RgbText(other) << ", not " << RgbText(drawn);
        }
    }
}

constexpr COLORREF Grey(BYTE level)
{
    return RGB(level, level, level);
}

// The least contrast itself, on the screen: a link's fixed blue stands out 4.53 : 1 from
// a face of grey 188 and is drawn as given, 4.41 : 1 from grey 187 and gives way to the
// scheme's link colour, which gives way in its turn to the window text where it stands
// out too little. With high contrast on, the blue always gives way. The white "?" is
// drawn white whatever it stands on unless high contrast is on.
TEST_F(WindowTest, AFixedTextColourGivesWayToTheSchemesBelowTheLeastContrast)
{
    constexpr COLORREF blue = RGB(0, 0, 255);
    constexpr COLORREF navy = RGB(0, 0, 128);        // 9.0 : 1 and more on these faces
    constexpr COLORREF nearBlue = RGB(0, 0, 254);    // 4.55 : 1 on grey 188, 4.44 : 1 on 187
    constexpr COLORREF black = RGB(0, 0, 0);
    constexpr COLORREF white = RGB(255, 255, 255);
    const struct {
        const char* Case;
        bool HighContrast;
        COLORREF Face;
        COLORREF LinkColor;
        COLORREF Link;
        COLORREF Help;
    } cases[] = {
        {"the standard scheme, blue at 7.54 : 1", false, Grey(240), RGB(0, 102, 204), blue, white},
        {"blue at 4.53 : 1", false, Grey(188), navy, blue, white},
        {"blue at 4.41 : 1", false, Grey(187), navy, navy, white},
        {"blue at 4.41 : 1, the link colour at 4.44 : 1", false, Grey(187), nearBlue, black, white},
        {"high contrast, the link colour at 4.55 : 1", true, Grey(188), nearBlue, nearBlue, black},
        {"high contrast, the link colour at 4.44 : 1", true, Grey(187), nearBlue, black, black},
    };
    TDialogForm note;
    note.Link.SetLink("mailto:author@example.org");
    Activate(note);
    TSessionColors colors;
    THighContrastSetting setting;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Case);
        ASSERT_TRUE(colors.Set({{COLOR_BTNFACE, test.Face}, {COLOR_HOTLIGHT, test.LinkColor},
                                {COLOR_WINDOWTEXT, black}, {COLOR_BTNTEXT, black}}));
        setting.Set(test.HighContrast);
        ExpectDrawnIn("the link", ShownInside(note.Link.Handle(), 0), test.Link, {blue, test.LinkColor, black});
        // The speed button's edge is left out: its highlight is white in every case.
        ExpectDrawnIn("the speed button's white text", ShownInside(Form->SpeedButton.Handle(), 2), test.Help,
                      {white, black});
    }
}

// An edit box's own background gives way to the window colour where the window text
// would stand out from it too little: grey 117 stands 4.56 : 1 under black, grey 116 4.49 : 1.
TEST_F(WindowTest, AFixedBackgroundGivesWayToTheSchemesBelowTheLeastContrast)
{
    constexpr COLORREF white = RGB(255, 255, 255);
    TSessionColors colors;
    ASSERT_TRUE(colors.Set({{COLOR_WINDOW, white}, {COLOR_WINDOWTEXT, RGB(0, 0, 0)}}));
    const struct {
        COLORREF Given;
        COLORREF Shown;
    } cases[] = {{Grey(117), Grey(117)}, {Grey(116), white}};
    for (const auto& test : cases) {
        SCOPED_TRACE("the edit box given " + RgbText(test.Given));
        Form->Edit.SetColor(test.Given);
        RedrawWindow(Form->Edit.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const TScreenPixels shown = ShownInside(Form->Edit.Handle(), 1);
        EXPECT_GT(shown.CountOf(test.Shown), shown.Width * shown.Height / 2)
            << "the edit box's background is not " << RgbText(test.Shown);
    }
}

TEST_F(WindowTest, ARightJustifiedLabelKeepsItsRightEdgeAsItsTextGrows)
{
    auto rightEdge = [&] {
        RECT place{};
        GetWindowRect(Form->Counter.Handle(), &place);
        // A null source window means screen coordinates. The RECT is passed as its two corner
        // points, hence the count of 2, and comes back relative to the form's client area.
        MapWindowPoints(nullptr, Form->Handle(), reinterpret_cast<POINT*>(&place), 2);
        return std::pair{place.left, place.right};
    };
    Form->Counter.SetCaption("7");
    const auto [narrowLeft, narrowRight] = rightEdge();
    Form->Counter.SetCaption("1234");
    const auto [wideLeft, wideRight] = rightEdge();
    // The right edge is 258 in unscaled units, so it is scaled by the system dpi before the
    // comparison. Both captions must end there: going from one digit to four may move only the
    // left edge.
    EXPECT_EQ(narrowRight, DpiScale(258, SystemDpi()));
    EXPECT_EQ(wideRight, DpiScale(258, SystemDpi()));
    EXPECT_LT(wideLeft, narrowLeft);
}

// ---- the error box ----

struct TSeenBox {
    // Found stays false when no box appeared, which lets a caller tell a missing box from one with
    // empty texts.
    bool Found = false;
    std::wstring Title;
    std::wstring Text;
    HWND Owner = nullptr;
};

// A timer callback receives no user pointer, so the result travels through this global. It points
// at a local of SendAndAnswerBox and is set only while that function waits for the box.
TSeenBox* SeenBox = nullptr;

// Runs inside the box's own modal loop: reads the box and presses OK.
void CALLBACK AnswerBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The first ticks may come before the box exists; they return and the timer tries again. Once
    // a box has been recorded, a further tick finds Found set and leaves without looking for
    // another dialog.
    HWND box = SeenBox->Found ? nullptr : FindThreadDialog();
    if (!box)
        return;
    const TMessageBoxTexts texts = ReadMessageBox(box);
    *SeenBox = {true, texts.Caption, texts.Message, GetWindow(box, GW_OWNER)};
    // The texts and owner are read first, because OK ends the box. The command is posted, so the
    // box closes only after this callback has returned to the modal loop.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    KillTimer(nullptr, timer);
}

// Sends the message and answers the error box it brings, if any.
TSeenBox SendAndAnswerBox(HWND window, UINT message)
{
    TSeenBox seen;
    SeenBox = &seen;
    // SendMessageW does not return while the error box is open, so the answer has to come from
    // inside: the box's modal loop dispatches the 20 ms timer, whose callback then presses OK.
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, AnswerBox);
    SendMessageW(window, message, 0, 0);
    // Needed when no box appeared and the callback never stopped the timer. After a box it has
    // already been killed, and this call merely fails.
    KillTimer(nullptr, timer);
    SeenBox = nullptr;
    return seen;
}

TSeenBox ClickAndAnswerBox(TButton& button)
{
    return SendAndAnswerBox(button.Handle(), BM_CLICK);
}

// The rule looks at the last character's place in the code order, not at punctuation. "?" comes
// after "." and so gains a stop, giving "What?.", while "!" and ")" come before it and gain none.
// A text ending in "." is left as it is, and an empty one stays empty.
TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterThatSortsAfterIt)
{
    const struct {
        const char* Message;
        const char* Expected;
    } cases[] = {
        {"Disk full", "Disk full."},
        {"File not found.", "File not found."},
        {"Ошибка записи", "Ошибка записи."},  // Windows-1251 letters sort after '.'
        {"What?", "What?."},
        {"Stop!", "Stop!"},
        {"Code 5", "Code 5."},
        {"Path C:\\", "Path C:\\."},
        {"(closed)", "(closed)"},
        {"", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ErrorBoxText(test.Message), test.Expected) << test.Message;
}

TEST_F(WindowTest, AThrowingHandlerEndsInTheErrorBoxAndLeavesTheFormUsable)
{
    Application.SetTitle("Проба");
    // The new handler replaces the one that records clicks, so this button adds nothing to Clicks
    // from here on; that is why the later check expects BoxButton1 alone.
    Form->Button.OnClick = [] { throw std::runtime_error("Нет места на диске"); };
    const TSeenBox seen = ClickAndAnswerBox(Form->Button);
    ASSERT_TRUE(seen.Found);
    EXPECT_EQ(seen.Title, TestTitle);
    // The thrown text has no final stop; the box adds it by the rule tested above.
    EXPECT_EQ(seen.Text, L"\u041D\u0435\u0442 \u043C\u0435\u0441\u0442\u0430 \u043D\u0430 \u0434\u0438\u0441\u043A\u0435.");
    EXPECT_EQ(seen.Owner, Form->Handle());

    // The form works on: another click, the slider, the same button again.
    SendMessageW(Form->BoxButton1.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(Form->Clicks, (std::vector<std::string>{"BoxButton1"}));
    Scroll(Form->Slider, SB_LINERIGHT);
    EXPECT_EQ(Form->Slider.Position(), 1);
    // A modal box disables its owner while it is open, so the form must be enabled again
    // afterwards.
    EXPECT_TRUE(Form->Enabled());
    Form->Button.OnClick = [] { throw std::runtime_error("Invalid filename."); };
    EXPECT_EQ(ClickAndAnswerBox(Form->Button).Text, L"Invalid filename.");
}

// A save that could not put the new page at its path, nor the previous one back, names
// the file that holds the new page on a second line.
TEST_F(WindowTest, AFailureThatKeptTheNewFileSaysWhereItIsOnASecondLine)
{
    Form->Button.OnClick = [] { throw EInOutError(112, "C:\\pages\\~vn0a1b2.tmp"); };
    EXPECT_EQ(ClickAndAnswerBox(Form->Button).Text, L"I/O error 112.\r\nThe new page is kept in C:\\pages\\~vn0a1b2.tmp");
    Form->Button.OnClick = [] { throw EInOutError(112); };
    EXPECT_EQ(ClickAndAnswerBox(Form->Button).Text, L"I/O error 112.");
}

// ---- the window procedure ----

constexpr UINT FailingMessage = WM_APP + 1;
// Numbers from WM_APP upwards are reserved for an application's own use, so neither the system nor
// a standard control gives these messages a meaning.
constexpr UINT AnsweredMessage = WM_APP + 2;
// Has to be non-zero: default processing returns 0 for an unknown message, which would otherwise
// look like an answer.
constexpr LRESULT Answer = 4711;

// A window of the library that fails on one message of its own and answers another.
template <class TBase>
class TFailing : public TBase {
public:
    using TBase::TBase;

protected:
    // The exception leaves the object's own handler, so whoever calls ControlMessage must catch it
    // before it reaches the system's code. Everything but the two test messages goes to the base
    // class, so the window otherwise behaves normally.
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == FailingMessage)
            throw std::runtime_error("Окно не ответило");
        if (message == AnsweredMessage)
            return Answer;
        return TBase::ControlMessage(message, wParam, lParam);
    }
};

TEST_F(WindowTest, EveryKindOfWindowHandsItsMessagesToItsObjectAndAFailureEndsInTheErrorBox)
{
    // A form, a standard control the library subclasses, and a window of the library's own class.
    TFailing<TForm> form(bsDialog);
    form.SetCaption("Failing");
    form.SetClientSize(120, 60);
    TFailing<TLabel> label;
    label.Create(form, {8, 8, 60, 13}, "Label");
    TFailing<TSpeedButton> speedButton;
    speedButton.Create(form, {8, 30, 17, 17}, "?");
    Activate(form);

    const struct {
        const char* Kind;
        HWND Window;
    } windows[] = {{"form", form.Handle()}, {"subclassed label", label.Handle()}, {"speed button", speedButton.Handle()}};
    // For each kind of window an answered message before the failure shows that the object is
    // attached, and the same message afterwards shows that it still is.
    for (const auto& window : windows) {
        SCOPED_TRACE(window.Kind);
        EXPECT_EQ(SendMessageW(window.Window, AnsweredMessage, 0, 0), Answer) << "the object did not get the message";
        const TSeenBox seen = SendAndAnswerBox(window.Window, FailingMessage);
        ASSERT_TRUE(seen.Found) << "no error box for the failure";
        EXPECT_EQ(seen.Title, TestTitle);
        EXPECT_EQ(seen.Text, L"\u041E\u043A\u043D\u043E \u043D\u0435 \u043E\u0442\u0432\u0435\u0442\u0438\u043B\u043E.");
        // The owner is the top-level form even when a child control failed, so the box blocks the
        // whole form.
        EXPECT_EQ(seen.Owner, form.Handle());
        EXPECT_EQ(SendMessageW(window.Window, AnsweredMessage, 0, 0), Answer) << "the object let go after the failure";
    }
}

// ---- texts and forms ----

TEST_F(WindowTest, ProgramTextsReachTheWindowsAsUnicodeWhateverTheAnsiCodePage)
{
    // The tests run under Wine's code page 1252 unless told otherwise, where an A call
    // would garble these.
    Form->Button.SetCaption("Дальше");
    // The narrow literal must arrive as the right Unicode letters; reading the caption through a
    // wide call keeps the check itself free of any code page.
    EXPECT_EQ(WindowText(Form->Button.Handle()), L"\u0414\u0430\u043B\u044C\u0448\u0435");
    EXPECT_EQ(WindowText(Form->Box.Handle()), L"\u041D\u0430\u0441\u0442\u0440\u043E\u0439\u043A\u0438");
    EXPECT_EQ(Form->Edit.Text(), "C:\\Temp\\page.htm");

    TDialogForm note;
    EXPECT_EQ(WindowText(note.Handle()), L"\u0417\u0430\u043C\u0435\u0442\u043A\u0430");
    EXPECT_EQ(WindowText(note.Memo.Handle()),
              L"\u041F\u0435\u0440\u0432\u0430\u044F \u0441\u0442\u0440\u043E\u043A\u0430 \r\n"
              L"\u0412\u0442\u043E\u0440\u0430\u044F \u0441\u0442\u0440\u043E\u043A\u0430");
}

TEST_F(WindowTest, BorderStylesClientSizeAndPlacement)
{
    const LONG_PTR single = GetWindowLongPtrW(Form->Handle(), GWL_STYLE);
    EXPECT_TRUE(single & WS_SYSMENU);
    EXPECT_TRUE(single & WS_MINIMIZEBOX);
    EXPECT_FALSE(single & WS_MAXIMIZEBOX);
    EXPECT_FALSE(single & WS_THICKFRAME);
    RECT client{};
    GetClientRect(Form->Handle(), &client);
    EXPECT_EQ(client.right, DpiScale(320, SystemDpi()));
    EXPECT_EQ(client.bottom, DpiScale(220, SystemDpi()));

    TDialogForm note;
    const LONG_PTR dialog = GetWindowLongPtrW(note.Handle(), GWL_STYLE);
    // The mask covers four styles at once, so a single one of them present makes the check fail.
    EXPECT_FALSE(dialog & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    EXPECT_TRUE(dialog & WS_CAPTION);
    EXPECT_TRUE(GetWindowLongPtrW(note.Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);

    // Centred when first shown, afterwards where it was left.
    note.Show();
    RECT frame{};
    GetWindowRect(note.Handle(), &frame);
    // Halving an odd size loses half a pixel, hence the tolerance of 1.
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    // SWP_NOSIZE makes the two zeros for width and height count for nothing; only the position
    // changes.
    SetWindowPos(note.Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    note.Hide();
    EXPECT_FALSE(note.Visible());
    note.Show();
    GetWindowRect(note.Handle(), &frame);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.top, 20);
}

TEST_F(WindowTest, AFormIsCentredWhenFirstShownWhereverItWasBefore)
{
    const struct {
        const char* Case;
        // Runs while the form is still hidden. The lambdas capture nothing, which is what lets
        // them convert to this plain function pointer.
        void (*Before)(TForm& form);
    } cases[] = {
        {"never given a size", [](TForm&) {}},
        {"sized, then moved while hidden",
         [](TForm& form) {
             form.SetClientSize(120, 60);
             SetWindowPos(form.Handle(), nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"moved by the system while hidden, as for a change of dpi",
         [](TForm& form) {
             form.SetClientSize(120, 60);
             RECT suggested{30, 40, 0, 0};
             GetWindowRect(form.Handle(), &suggested);
             // Keeps the window's present size and shifts the rectangle so that its corner lies at
             // 30, 40, as a system suggestion would.
             OffsetRect(&suggested, 30 - suggested.left, 40 - suggested.top);
             // Both words carry the dpi already in use, so nothing needs rescaling and the
             // suggested position alone is put to the test.
             SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(SystemDpi(), SystemDpi()),
                          reinterpret_cast<LPARAM>(&suggested));
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Case);
        // Only a first showing centres the form, so each case needs a new one.
        TForm form(bsDialog);
        test.Before(form);
        form.Show();
        RECT frame{};
        GetWindowRect(form.Handle(), &frame);
        EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "not centred across";
        EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1) << "not centred down";
    }
}

// A form that makes its window and controls only when first shown; the first attempt
// can be made to fail after the window and a control exist.
class TLateForm : public TForm {
public:
    TLateForm() : TForm(bsDialog, TMadeWhenShown{}) {}

    TButton Button1;
    bool FailNextTime = false;

private:
    void CreateContents() override
    {
        // The caption is set before the possible failure, so a window left behind would be found
        // under the title "Late".
        SetCaption("Late");
        SetClientSize(120, 60);
        Button1.Create(*this, {8, 8, 75, 25});
        // The flag is cleared in the same step that reads it, so exactly one attempt fails and the
        // next Show goes through.
        if (std::exchange(FailNextTime, false))
            throw std::runtime_error("Out of window handles");
    }
};

TEST_F(WindowTest, AFormMadeWhenShownHasNoWindowBeforeAndLeavesNoHalfWindowAfterAFailure)
{
    TLateForm late;
    // There is no window yet to hold the disabled state. The object has to remember it and apply
    // it when the window is made, which is checked after the successful Show.
    late.SetEnabled(false);
    late.Hide();
    EXPECT_EQ(FindWindowW(L"VarneloForm", L"Late"), nullptr) << "made before it was shown";
    EXPECT_FALSE(late.Enabled());
    EXPECT_FALSE(late.Visible());

    late.FailNextTime = true;
    // Show is called directly and not from a message, so the exception reaches the caller instead
    // of ending in the error box.
    EXPECT_THROW(late.Show(), std::runtime_error);
    EXPECT_EQ(FindWindowW(L"VarneloForm", L"Late"), nullptr) << "a half-made window was left";

    late.Show();
    const HWND window = FindWindowW(L"VarneloForm", L"Late");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(late.Handle(), window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(window)) << "the state set before the window existed is lost";
    EXPECT_EQ(GetParent(late.Button1.Handle()), window);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, DpiScale(120, SystemDpi()));

    late.Hide();
    late.Show();
    // The same handle after hiding and showing again means that the contents were made once.
    EXPECT_EQ(FindWindowW(L"VarneloForm", L"Late"), window) << "made again";
}

TEST_F(WindowTest, InTheMemoEscapePressesNothingTabMovesOnAndAltF4AsksTheCloseHandler)
{
    TDialogForm note;
    Activate(note);
    note.Memo.SetFocus();
    PressKey(VK_ESCAPE);
    PressKey(VK_RETURN);
    EXPECT_EQ(note.CloseRequests, 0);
    EXPECT_EQ(note.OkClicks, 0);
    // Tab leaves the multi-line text for the button, Enter there presses it.
    PressKey(VK_TAB);
    EXPECT_TRUE(HasFocus(note.OkButton));
    PressKey(VK_RETURN);
    EXPECT_EQ(note.OkClicks, 1);

    // The lParam of a real Alt+F4: repeat count 1, the F4 scan code 0x3E from bit 16, and bit 29
    // set because Alt is down. It goes to the focused button, and the close request must still
    // reach the form once.
    const LPARAM altF4 = 1 | (LPARAM{0x3E} << 16) | (LPARAM{1} << 29);
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4, altF4);
    Application.ProcessMessages();
    EXPECT_EQ(note.CloseRequests, 1);
    EXPECT_TRUE(note.Visible());
}

TEST_F(WindowTest, ClosingTheMainFormEndsRun)
{
    std::unique_ptr<TControlsForm> main;
    // The fixture's form goes first, so that the form made next through CreateForm is the one that
    // becomes the main form.
    Form.reset();
    Application.CreateForm(main);
    ASSERT_EQ(Application.MainForm(), main.get());
    std::unique_ptr<TDialogForm> other;
    Application.CreateForm(other);
    EXPECT_EQ(GetWindow(other->Handle(), GW_OWNER), main->Handle());
    // Closing another form only hides it; the main form's close ends the loop.
    other->OnCloseRequest = nullptr;
    other->Show();
    SendMessageW(other->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(other->Visible());
    EXPECT_TRUE(IsWindow(other->Handle()));
    // Posted, not sent: the message waits in the queue until Run fetches it. A sent one would be
    // handled before the loop had started.
    PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
    Application.Run();
    EXPECT_FALSE(main->Visible());
    // Destroying the main window also destroys the windows it owns, so the other form object
    // outlives its window here. Application must drop its pointer to the main form as well.
    main.reset();
    EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST_F(WindowTest, ALinkLabelShowsTheHandCursorAndReportsClicks)
{
    TDialogForm note;
    Activate(note);
    int clicks = 0;
    note.Link.OnClick = [&] { ++clicks; };
    // Sent to the form with the label's handle in wParam, the way a child passes the cursor
    // question up to its parent. TRUE tells the system that the cursor has been set and no default
    // should replace it.
    EXPECT_EQ(SendMessageW(note.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(note.Link.Handle()),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));

    // The mouse as the label sees it while it holds the capture: a click is a press
    // and a release over the label, as with a button.
    RECT area;
    GetClientRect(note.Link.Handle(), &area);
    const LPARAM inside = MAKELPARAM(2, 2);
    // Past the lower right corner by five pixels, in the label's own coordinates; a captured mouse
    // keeps reporting such points to the label.
    const LPARAM outside = MAKELPARAM(area.right + 5, area.bottom + 5);
    const struct {
        const char* What;
        std::vector<std::pair<UINT, LPARAM>> Mouse;
        int Clicks;
    } sequences[] = {
        {"press, release", {{WM_LBUTTONDOWN, inside}, {WM_LBUTTONUP, inside}}, 1},
        {"press only", {{WM_LBUTTONDOWN, inside}}, 0},
        {"press, move off, release", {{WM_LBUTTONDOWN, inside}, {WM_MOUSEMOVE, outside}, {WM_LBUTTONUP, outside}}, 0},
        {"press, off and back, release",
         {{WM_LBUTTONDOWN, inside}, {WM_MOUSEMOVE, outside}, {WM_MOUSEMOVE, inside}, {WM_LBUTTONUP, inside}},
         1},
        {"release without a press", {{WM_LBUTTONUP, inside}}, 0},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.What);
        clicks = 0;
        for (const auto& [message, point] : sequence.Mouse)
            PostMessageW(note.Link.Handle(), message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, point);
        Application.ProcessMessages();
        EXPECT_EQ(clicks, sequence.Clicks);
        // The "press only" sequence ends with the button down and the capture held. Giving the
        // capture up and letting the messages run returns the label to rest, so the next sequence
        // does not start in the middle of a press.
        ReleaseCapture();
        Application.ProcessMessages();
    }
}

// The About window's way of being modal: the windows enable and disable each other.
TEST_F(WindowTest, AFormShownWhileItsOwnerIsDisabledTakesTheInputAndGivesItBack)
{
    TDialogForm note;
    note.SetEnabled(false);

    // The owner is disabled before the other form is shown and enabled, so at no moment do both
    // accept input.
    Form->SetEnabled(false);
    note.Show();
    note.SetEnabled(true);
    Application.ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), note.Handle());
    EXPECT_TRUE(HasFocus(note.Memo));

    // The owner has to be enabled before the other form hides. Windows does not activate a
    // disabled window, so in the reverse order the activation could go to another window.
    Form->SetEnabled(true);
    note.Hide();
    note.SetEnabled(false);
    Application.ProcessMessages();
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_TRUE(IsChild(Form->Handle(), GetFocus()));
}

}  // namespace

// The ratios the accessibility guidelines give for well-known pairs.
TEST(ContrastRatio, MatchesTheGuidelinesFigures)
{
    // The ratio is that of the lighter to the darker luminance, each raised by 0.05, so swapping
    // the colours changes nothing: white on black is 1.05 / 0.05 = 21 either way. Pure blue has a
    // luminance of 0.0722, giving 0.1222 / 0.05 = 2.44 against black and 1.05 / 0.1222 = 8.59
    // against white.
    const struct {
        COLORREF First;
        COLORREF Second;
        double Ratio;
    } pairs[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},      {RGB(255, 255, 255), RGB(0, 0, 0), 21.0},
        {RGB(119, 119, 119), RGB(255, 255, 255), 4.48}, {RGB(0, 0, 255), RGB(0, 0, 0), 2.44},
        {RGB(0, 0, 255), RGB(255, 255, 255), 8.59},    {RGB(128, 128, 128), RGB(128, 128, 128), 1.0},
    };
    // The figures are rounded to two decimals, so half of the last digit, 0.005, is the margin.
    for (const auto& pair : pairs)
        EXPECT_NEAR(ContrastRatio(pair.First, pair.Second), pair.Ratio, 0.005)
            << std::hex << pair.First << " on " << pair.Second;
}
