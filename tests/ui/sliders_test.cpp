// The order sliders: steps of 2 and 10, the ends, and a drag to an even place.
#include "tests/ui/program_windows.h"

#include <functional>

namespace {

// A step holds the position expected after it, so the order of the table matters: 15 follows from
// 5 by a page of 10.
struct SliderStep {
    const char* What;
    WORD Code;  // what the scroll bar tells its parent
    int Expected;
};

// One walk over the scroll bar's line, page and end moves; each step starts where the last ended.
const std::vector<SliderStep> Steps = {
    {"arrow right", SB_LINERIGHT, 3},
    {"arrow right", SB_LINERIGHT, 5},
    {"beside the thumb, right", SB_PAGERIGHT, 15},
    {"arrow left", SB_LINELEFT, 13},
    {"beside the thumb, left, past the start", SB_PAGELEFT, 3},
    {"End", SB_RIGHT, 299},
    {"arrow right at the end", SB_LINERIGHT, 299},
    {"beside the thumb at the end", SB_PAGERIGHT, 299},
    {"Home", SB_LEFT, 1},
    {"arrow left at the start", SB_LINELEFT, 1},
};

std::wstring LabelText(const TLabel& label)
{
    wchar_t text[16] = {};
    GetWindowTextW(label.Handle(), text, 16);
    return text;
}

// Asks the scroll bar control itself, so the tests can compare the thumb on the screen with the
// slider's Position.
int ThumbOf(const TScrollBar& slider)
{
    return GetScrollPos(slider.Handle(), SB_CTL);
}

// Where a drag lets go of the thumb, as the bar reports it; 0 when it reports nothing.
int DroppedPosition(const TScrollBar& slider, int x)
{
    // One x is a whole drag: press, move, release. The last report is the place where the thumb
    // was let go.
    const std::vector<int> reported = DragThumb(slider, {x});
    return reported.empty() ? 0 : reported.back();
}

// Drops the thumb on the wanted position: the pixel is searched for, since the thumb's
// position grows with x; false if no pixel gives exactly that position.
bool DropThumbAt(const TScrollBar& slider, int wanted)
{
    RECT area;
    GetClientRect(slider.Handle(), &area);
    int low = 0;
    int high = area.right - 1;
    // Halves the range to the leftmost pixel whose drop is not below wanted. A pixel that falls
    // short is left out with middle + 1, while one that reaches it stays in as high. Each probe is
    // a real drag and moves the slider.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (DroppedPosition(slider, middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    // This last drop also leaves the slider where the caller's checks need it. A position lying
    // between two neighbouring pixels gives false.
    return DroppedPosition(slider, low) == wanted;
}

}  // namespace

TEST_F(ProgramWindows, SlidersStayOddAndTheirLabelsFollow)
{
    for (const TMethodControls& method : MethodControls) {
        SCOPED_TRACE(MethodRow(method.Method).Name);
        const TScrollBar& slider = (*Form1).*method.Order;
        for (const SliderStep& step : Steps) {
            SCOPED_TRACE(step.What);
            Scroll(slider, step.Code);
            EXPECT_EQ(slider.Position(), step.Expected);
            EXPECT_EQ(ThumbOf(slider), step.Expected);
            EXPECT_EQ(LabelText((*Form1).*method.OrderLabel), std::to_wstring(step.Expected));
        }
        // Each slider goes back to 1 after its own walk, so any other value here means that this
        // walk moved a slider not its own.
        for (const TMethodControls& other : MethodControls) {
            if (other.Method != method.Method) {
                EXPECT_EQ(((*Form1).*other.Order).Position(), 1) << MethodRow(other.Method).Name << "'s slider moved";
            }
        }
        Scroll(slider, SB_LEFT);
    }
}

TEST_F(ProgramWindows, AThumbDroppedOnAnEvenOrderSettlesOnTheOddOneBelow)
{
    for (const TMethodControls& method : MethodControls) {
        SCOPED_TRACE(MethodRow(method.Method).Name);
        const TScrollBar& slider = (*Form1).*method.Order;
        // An even order settles one lower, 298 on 297, and an odd one stays, as 299 does at the
        // end.
        const struct {
            int DroppedAt;
            int Expected;
        } drops[] = {{2, 1}, {298, 297}, {299, 299}, {150, 149}};
        for (const auto& drop : drops) {
            SCOPED_TRACE(drop.DroppedAt);
            // Stops the test here, because the expectations below mean nothing unless the thumb
            // was let go at DroppedAt.
            ASSERT_TRUE(DropThumbAt(slider, drop.DroppedAt)) << "no pixel drops the thumb there";
            EXPECT_EQ(slider.Position(), drop.Expected);
            // The bar reported the even place, so the thumb itself has to be moved back, not just
            // the number kept for it.
            EXPECT_EQ(ThumbOf(slider), drop.Expected);
            EXPECT_EQ(LabelText((*Form1).*method.OrderLabel), std::to_wstring(drop.Expected));
        }
    }
}

TEST_F(ProgramWindows, SlidersAnswerTheKeyboardAndTheMouse)
{
    TScrollBar& slider = Form1->ScrollBar2;
    // Key presses go to the window with the focus, so the keyboard inputs below depend on this.
    slider.SetFocus();
    // The inputs build on each other from position 1: Right gives 3, Page Down 13, Left 11, Page
    // Up 1. Home brings the slider back to 1 before the mouse clicks, which then give 3 and 13.
    const struct {
        const char* What;
        std::function<void()> Act;
        int Expected;
    } inputs[] = {
        {"Right", [] { PressKey(VK_RIGHT); }, 3},
        {"Page Down", [] { PressKey(VK_NEXT); }, 13},
        {"Left", [] { PressKey(VK_LEFT); }, 11},
        {"Page Up", [] { PressKey(VK_PRIOR); }, 1},
        {"End", [] { PressKey(VK_END); }, 299},
        {"Home", [] { PressKey(VK_HOME); }, 1},
        {"click on the right arrow",
         [&] {
             RECT area;
             GetClientRect(slider.Handle(), &area);
             // Three pixels in from the right edge lies within the arrow button.
             ClickAt(slider.Handle(), area.right - 3, area.bottom / 2);
         },
         3},
        {"click in the shaft right of the thumb",
         [&] {
             RECT area;
             GetClientRect(slider.Handle(), &area);
             // With the slider at 3 of 299 the thumb is near the left end, so three quarters of
             // the width is in the shaft to its right and the click moves a page, from 3 to 13.
             ClickAt(slider.Handle(), area.right * 3 / 4, area.bottom / 2);
         },
         13},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.What);
        input.Act();
        EXPECT_EQ(slider.Position(), input.Expected);
        EXPECT_EQ(LabelText(Form1->Label6), std::to_wstring(input.Expected));
    }
}
