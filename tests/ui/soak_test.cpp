// A thousand Starts in a row, some of them failing, leave no handle or window behind.
#include "tests/ui/program_windows.h"

#include "tests/ui/dialog_script.h"
#include "tests/ui/resource_counts.h"

namespace {

// Run number run: mostly small orders, now and then the largest, every 50th into
// a folder that does not exist.
void StartRun(int run, const std::string& goodPath, const std::string& badPath)
{
    const bool borders = (run + run / 100) % 2 == 1;  // so the largest orders alternate too
    SendMessageW((borders ? Form1->RadioButton4 : Form1->RadioButton5).Handle(), BM_CLICK, 0, 0);
    const int order = run % 100 == 37 ? 299 : 1 + 2 * (run % 11);
    (borders ? Form1->ScrollBar1 : Form1->ScrollBar2).SetPosition(order);
    const bool failing = run % 50 == 20;
    Form1->Edit2.SetText(failing ? badPath : goodPath);
    if (failing) {
        TDialogScript closeErrorBox({[](HWND box) {
            PressButton(box, IDOK);
            return true;
        }});
        Form1->Button3.Click();
        Pump();
        EXPECT_TRUE(closeErrorBox.Finished()) << "run " << run;
    } else {
        Form1->Button3.Click();
        Pump();
    }
}

}  // namespace

TEST_F(ProgramWindows, AThousandStartsLeakNothing)
{
    const std::string goodPath = PathInFolder("soak.htm");
    const std::string badPath = PathInFolder("missing\\soak.htm");
    for (int run = 0; run < 60; ++run)  // whatever the system caches on first use
        StartRun(run, goodPath, badPath);
    const TResourceCounts before = CountResources();
    for (int run = 60; run < 1060; ++run)
        StartRun(run, goodPath, badPath);
    const TResourceCounts after = CountResources();

    EXPECT_GT(before.KernelHandles, 0u) << "the handle count could not be read";
    EXPECT_LE(after.KernelHandles, before.KernelHandles + 2);
    EXPECT_LE(after.GdiObjects, before.GdiObjects + 2);
    EXPECT_LE(after.UserObjects, before.UserObjects + 2);
    EXPECT_EQ(after.ThreadWindows, before.ThreadWindows);
    EXPECT_EQ(ReadFileBytes(goodPath).substr(0, 6), "<html>");
}
