// Start: the chosen method with its own slider's order, the path shown and the
// style of the cells make the page written.
#include "tests/ui/program_windows.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A slider starts at 1 and a click adds 2, so 2 ChosenSteps give order 5 and 4 OtherSteps give 9:
// an order read from the wrong slider shows in the page. Alignment is a pointer to member because
// the form is made anew for each test, and Square is an address, which is valid even before the
// squares in the other source file are filled.
struct StartCase {
    const char* What;
    TConstructionMethod Method;  // the radio button checked, and the slider stepped ChosenSteps
    int ChosenSteps;             // arrow clicks on the method's own slider
    int OtherSteps;              // arrow clicks on every other method's slider
    TRadioButton TForm1::*Alignment;
    const std::vector<std::vector<int>>* Square;
    const char* TextAlign;
};

// At least one case per method.
const StartCase StartCases[] = {
    {"Indian 3, centred, other sliders elsewhere", cmIndian, 1, 3, &TForm1::RadioButton2, &Square3, "center"},
    {"Indian 5, left", cmIndian, 2, 0, &TForm1::RadioButton1, &IndianSquare5, "left"},
    {"borders 5, right, other sliders elsewhere", cmBorders, 2, 4, &TForm1::RadioButton3, &BorderedSquare5,
     "right"},
    {"borders 3, centred", cmBorders, 1, 0, &TForm1::RadioButton2, &Square3, "center"},
};

void StepRight(const TScrollBar& slider, int steps)
{
    for (int step = 0; step < steps; ++step)
        Scroll(slider, SB_LINERIGHT);
}

// The method whose radio button is checked, for the messages; "none" if none is.
std::string CheckedMethods()
{
    // Every checked button is added to the list, so two checked at once give a joined text that
    // equals no single method's name.
    std::string checked;
    for (const TMethodControls& method : MethodControls)
        if (((*Form1).*method.Choice).Checked())
            checked += (checked.empty() ? "" : ", ") + std::string(MethodRow(method.Method).Name);
    return checked.empty() ? "none" : checked;
}

}  // namespace

TEST_F(ProgramWindows, StartWritesTheChosenSquareWithTheChosenStyle)
{
    for (const TMethodControls& method : MethodControls) {
        // A method added to MethodControls without a case of its own fails here instead of going
        // untested.
        const auto cases = std::count_if(std::begin(StartCases), std::end(StartCases),
                                         [&](const StartCase& start) { return start.Method == method.Method; });
        EXPECT_GT(cases, 0) << "no Start case for the " << MethodRow(method.Method).Name << " method";
    }
    for (const StartCase& start : StartCases) {
        SCOPED_TRACE(start.What);
        // The method serves as the index, so MethodControls has to keep its rows in the order of
        // the enumeration.
        Click(((*Form1).*MethodControls[start.Method].Choice).Handle());
        Click(((*Form1).*start.Alignment).Handle());
        for (const TMethodControls& method : MethodControls) {
            const TScrollBar& slider = (*Form1).*method.Order;
            // The case before left the sliders elsewhere, and the steps are counted from 1.
            Scroll(slider, SB_LEFT);
            StepRight(slider, method.Method == start.Method ? start.ChosenSteps : start.OtherSteps);
        }
        const std::string path = PathInFolder("square.htm");
        ShowOutputPath(path);

        Form1->Button3.Click();
        Pump();

        // Only the alignment differs from the initial style, since the case changes nothing else
        // about the cells.
        TCellStyle style = InitialCellStyle();
        style.TextAlign = start.TextAlign;
        // The whole page is compared byte by byte. The expected numbers come from the fixed
        // squares, not from the program's own construction, so a wrong square cannot agree with
        // itself.
        EXPECT_EQ(ReadBytes(path), ExpectedDocument(start.Method, *start.Square, style));
        EXPECT_EQ(CheckedMethods(), MethodRow(start.Method).Name);
    }
}

TEST_F(ProgramWindows, SwitchingTheMethodMovesNoSlider)
{
    // Each method gets a position of its own, 41, then 33 and so on, so that a value carried from
    // one slider to another would show. Taking away 8 keeps it odd, as the sliders need.
    int position = 41;
    for (const TMethodControls& method : MethodControls) {
        ((*Form1).*method.Order).SetPosition(position);
        position -= 8;
    }
    // Each method in turn, back to the first, and on to the last.
    for (const TMethodControls& method : MethodControls)
        Click(((*Form1).*method.Choice).Handle());
    Click(((*Form1).*MethodControls.front().Choice).Handle());
    Click(((*Form1).*MethodControls.back().Choice).Handle());

    // Counts down again in the same order, so each slider is held against the value it was given
    // above.
    position = 41;
    for (const TMethodControls& method : MethodControls) {
        EXPECT_EQ(((*Form1).*method.Order).Position(), position) << MethodRow(method.Method).Name << "'s slider";
        position -= 8;
    }
    EXPECT_EQ(CheckedMethods(), MethodRow(MethodControls.back().Method).Name);
}

TEST_F(ProgramWindows, TheWindowStartsWithTheDefaults)
{
    // The request is asked for before any input and without a click on Start, so it shows the
    // state the windows are made with.
    const TGenerationRequest request = Form1->MakeRequest();
    EXPECT_EQ(request.Method, cmIndian);
    EXPECT_EQ(request.Order, 1);
    EXPECT_EQ(request.OutputPath, "C:\\magic_square.htm");
    const TCellStyle expected = InitialCellStyle();
    // The fields are compared one at a time, so a failure names the one that differs.
    EXPECT_EQ(request.CellStyle.TextAlign, expected.TextAlign);
    EXPECT_EQ(request.CellStyle.Color, expected.Color);
    EXPECT_EQ(request.CellStyle.FontSize, expected.FontSize);
    EXPECT_EQ(request.CellStyle.FontStyle, expected.FontStyle);
    EXPECT_EQ(request.CellStyle.FontWeight, expected.FontWeight);
    EXPECT_EQ(request.CellStyle.TextDecoration, expected.TextDecoration);
    EXPECT_EQ(request.CellStyle.FontFamily, expected.FontFamily);
}
