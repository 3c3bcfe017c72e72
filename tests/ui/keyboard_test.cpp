// The keyboard on the main window: Tab walks each parent in its order, and Enter or
// Escape press nothing unless a button has the focus.
#include "tests/ui/program_windows.h"

#include "tests/support/dialog_script.h"

namespace {

// The focus after each Tab, starting from ScrollBar1: only the checked radio button
// of each group is a stop, and the read-only path is none.
std::vector<HWND> TabWalk(std::size_t stops)
{
    std::vector<HWND> walk;
    Form1->ScrollBar1.SetFocus();
    Pump();
    for (std::size_t stop = 0; stop < stops; ++stop) {
        PressKey(VK_TAB);
        walk.push_back(FocusedWindow());
    }
    return walk;
}

}  // namespace

TEST_F(ProgramWindows, TabWalksEachParentInItsOrder)
{
    TForm1& form = *Form1;
    EXPECT_EQ(TabWalk(7), (std::vector<HWND>{form.Button1.Handle(), form.Button2.Handle(), form.RadioButton2.Handle(),
                                             form.Button3.Handle(), form.ScrollBar2.Handle(),
                                             form.RadioButton5.Handle(), form.ScrollBar1.Handle()}));

    Click(form.RadioButton4.Handle());
    Click(form.RadioButton3.Handle());
    EXPECT_EQ(TabWalk(7), (std::vector<HWND>{form.Button1.Handle(), form.Button2.Handle(), form.RadioButton3.Handle(),
                                             form.Button3.Handle(), form.RadioButton4.Handle(),
                                             form.ScrollBar2.Handle(), form.ScrollBar1.Handle()}));
}

TEST_F(ProgramWindows, EnterAndEscapePressOnlyAFocusedButton)
{
    const std::string path = PathInFolder("keys.htm");
    ShowOutputPath(path);
    TDialogScript noDialogExpected({});
    for (HWND focus : {Form1->ScrollBar2.Handle(), Form1->RadioButton5.Handle(), Form1->RadioButton2.Handle()}) {
        SetFocus(focus);
        PressKey(VK_RETURN);
        PressKey(VK_ESCAPE);
        EXPECT_FALSE(FileExists(path));
        EXPECT_TRUE(IsWindowVisible(Form1->Handle()));
        EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    }
    EXPECT_TRUE(noDialogExpected.Finished()) << "a dialog was opened";

    Form1->Button3.SetFocus();
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(FileExists(path));
    PressKey(VK_RETURN);
    EXPECT_EQ(ReadBytes(path), ExpectedDocument(cmIndian, {{1}}, InitialCellStyle()));
}

// F1 is the keyboard's "?": from any control of the main window it opens the About
// window; in the About window it does nothing.
TEST_F(ProgramWindows, F1InTheMainWindowOpensTheAboutWindow)
{
    for (HWND focus : {Form1->ScrollBar2.Handle(), Form1->Button3.Handle(), Form1->RadioButton2.Handle()}) {
        SetFocus(focus);
        PressKey(VK_F1);
        EXPECT_TRUE(IsWindowVisible(Form2->Handle()));
        EXPECT_FALSE(IsWindowEnabled(Form1->Handle())) << "the main window stays enabled";
        ASSERT_TRUE(IsChild(Form2->Handle(), FocusedWindow()));
        PressKey(VK_F1);
        EXPECT_TRUE(IsWindowVisible(Form2->Handle()));
        Form2->Button1.Click();
        Pump();
        EXPECT_FALSE(IsWindowVisible(Form2->Handle()));
    }
}
