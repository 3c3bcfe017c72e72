// A thousand Starts in a row, some of them failing, leave no handle or window behind.
#include "tests/ui/program_windows.h"

#include <cstdio>

#include "tests/support/resource_counts.h"
#include "tests/support/dialog_script.h"

namespace {

// Run number run: mostly small orders, now and then the largest, every 50th into
// a folder that does not exist.
void StartRun(int run, const std::string& goodPath, const std::string& badPath)
{
    // Each method in turn, shifted every hundred runs so that the largest orders take turns too.
    const TMethodControls& method = MethodControls[static_cast<std::size_t>(run + run / 100) % MethodControls.size()];
    SendMessageW(((*Form1).*method.Choice).Handle(), BM_CLICK, 0, 0);
    const int order = run % 100 == 37 ? 299 : 1 + 2 * (run % 11);
    ((*Form1).*method.Order).SetPosition(order);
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

// The counts the leak check compares see one object made and given back.
TEST(ResourceCounts, SeeAnObjectMadeAndGivenBack)
{
    const TResourceCounts before = CountResources();
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    const TResourceCounts held = CountResources();
    DeleteObject(brush);
    CloseHandle(event);
    const TResourceCounts after = CountResources();

    ASSERT_TRUE(before.GdiObjects && held.GdiObjects && after.GdiObjects) << "the GDI objects could not be counted";
    EXPECT_EQ(*held.GdiObjects, *before.GdiObjects + 1) << "a brush made";
    EXPECT_EQ(*after.GdiObjects, *before.GdiObjects) << "the brush deleted";
    EXPECT_EQ(held.KernelHandles, before.KernelHandles + 1) << "an event made";
    EXPECT_EQ(after.KernelHandles, before.KernelHandles) << "the event closed";
}

TEST_F(ProgramWindows, AThousandStartsLeakNothing)
{
    const std::string goodPath = PathInFolder("soak.htm");
    const std::string badPath = PathInFolder("missing\\soak.htm");
    // Whatever the system caches on first use: Wine makes a few GDI objects for the
    // second error box it shows, and keeps them.
    for (int run = 0; run < 100; ++run)
        StartRun(run, goodPath, badPath);
    const TResourceCounts before = CountResources();
    for (int run = 100; run < 1100; ++run)
        StartRun(run, goodPath, badPath);
    const TResourceCounts after = CountResources();

    EXPECT_GT(before.KernelHandles, 0u) << "the handle count could not be read";
    EXPECT_LE(after.KernelHandles, before.KernelHandles + 2) << "kernel handles";
    ASSERT_TRUE(before.GdiObjects && after.GdiObjects) << "the GDI objects could not be counted";
    EXPECT_LE(*after.GdiObjects, *before.GdiObjects + 2) << "GDI objects";
    if (before.UserObjects && after.UserObjects)
        EXPECT_LE(*after.UserObjects, *before.UserObjects + 2) << "USER objects";
    else
        std::printf("USER objects other than windows are counted only on Windows: this system keeps no count\n");
    EXPECT_EQ(after.ThreadWindows, before.ThreadWindows) << "windows";
    EXPECT_EQ(ReadBytes(goodPath).substr(0, 6), "<html>");
}
