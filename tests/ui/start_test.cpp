// Start: the chosen method with its own slider's order, the path shown and the
// style of the cells make the page written.
#include "tests/ui/program_windows.h"

namespace {

// One Start to make. The step counts are taken from the sliders' left ends, where the order is 1,
// and each click adds 2: one click means order 3, two mean order 5.
struct StartCase {
    const char* What;
    bool Borders;               // RadioButton4 instead of RadioButton5
    int IndianSteps;            // arrow clicks on ScrollBar2
    int BorderSteps;            // arrow clicks on ScrollBar1
    // A pointer to member, so the table needs no form to exist; the test resolves it against Form1
    // for each row.
    TRadioButton TForm1::*Alignment;
    TConstructionMethod Method;
    const std::vector<std::vector<int>>* Square;
    const char* TextAlign;
};

// The first row leaves ScrollBar1 three clicks along, at order 7, yet must write the square of
// order 3: a Start that read the wrong slider would fail.
const StartCase StartCases[] = {
    {"Indian 3, centred, borders slider elsewhere", false, 1, 3, &TForm1::RadioButton2, cmIndian, &Square3, "center"},
    {"Indian 5, left", false, 2, 0, &TForm1::RadioButton1, cmIndian, &IndianSquare5, "left"},
    {"borders 5, right, Indian slider elsewhere", true, 4, 2, &TForm1::RadioButton3, cmBorders, &BorderedSquare5,
     "right"},
    {"borders 3, centred", true, 0, 1, &TForm1::RadioButton2, cmBorders, &Square3, "center"},
};

// Moves by arrow codes rather than by setting the position, so the slider's own step takes part in
// the test. With 0 steps it stays where it is.
void StepRight(const TScrollBar& slider, int steps)
{
    for (int step = 0; step < steps; ++step)
        Scroll(slider, SB_LINERIGHT);
}

}  // namespace

TEST_F(ProgramWindows, StartWritesTheChosenSquareWithTheChosenStyle)
{
    for (const StartCase& start : StartCases) {
        SCOPED_TRACE(start.What);
        Click((start.Borders ? Form1->RadioButton4 : Form1->RadioButton5).Handle());
        Click(((*Form1).*start.Alignment).Handle());
        // The rows share one form, so without this return to the left end the clicks of one row
        // would add to those of the row before.
        Scroll(Form1->ScrollBar2, SB_LEFT);
        Scroll(Form1->ScrollBar1, SB_LEFT);
        StepRight(Form1->ScrollBar2, start.IndianSteps);
        StepRight(Form1->ScrollBar1, start.BorderSteps);
        const std::string path = PathInFolder("square.htm");
        ShowOutputPath(path);

        Form1->Button3.Click();
        Pump();

        // Only the alignment differs from the initial style, so a change in another part of the
        // cells' style shows in the comparison of the whole file.
        TCellStyle style = InitialCellStyle();
        style.TextAlign = start.TextAlign;
        EXPECT_EQ(ReadBytes(path), ExpectedDocument(start.Method, *start.Square, style));
        EXPECT_EQ(Form1->RadioButton4.Checked(), start.Borders);
        EXPECT_EQ(Form1->RadioButton5.Checked(), !start.Borders);
    }
}

TEST_F(ProgramWindows, SwitchingTheMethodMovesNeitherSlider)
{
    // Two different positions, so that copying one slider to the other would show.
    Form1->ScrollBar2.SetPosition(41);
    Form1->ScrollBar1.SetPosition(7);
    Click(Form1->RadioButton4.Handle());
    Click(Form1->RadioButton5.Handle());
    Click(Form1->RadioButton4.Handle());
    EXPECT_EQ(Form1->ScrollBar2.Position(), 41);
    EXPECT_EQ(Form1->ScrollBar1.Position(), 7);
    EXPECT_TRUE(Form1->RadioButton4.Checked());
    EXPECT_FALSE(Form1->RadioButton5.Checked());
}

TEST_F(ProgramWindows, TheWindowStartsWithTheDefaults)
{
    const TGenerationRequest request = Form1->MakeRequest();
    EXPECT_EQ(request.Method, cmIndian);
    EXPECT_EQ(request.Order, 1);
    EXPECT_EQ(request.OutputPath, "C:\\magic_square.htm");
    const TCellStyle expected = InitialCellStyle();
    EXPECT_EQ(request.CellStyle.TextAlign, expected.TextAlign);
    EXPECT_EQ(request.CellStyle.Color, expected.Color);
    EXPECT_EQ(request.CellStyle.FontSize, expected.FontSize);
    EXPECT_EQ(request.CellStyle.FontStyle, expected.FontStyle);
    EXPECT_EQ(request.CellStyle.FontWeight, expected.FontWeight);
    EXPECT_EQ(request.CellStyle.TextDecoration, expected.TextDecoration);
    EXPECT_EQ(request.CellStyle.FontFamily, expected.FontFamily);
}
