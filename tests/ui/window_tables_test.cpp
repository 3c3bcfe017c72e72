// The windows as the start-up makes them hold what their tables say, control by
// control, on a 96-dpi screen (the runs at 120, 144 and 192 dpi are in dpi_test.cpp).
#include "tests/ui/program_windows.h"
#include "tests/ui/window_tables.h"

TEST_F(ProgramWindows, TheWindowsMatchTheirTables)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    ASSERT_EQ(dpi, 96) << "this run's screen";
    OpenAbout();  // its window and controls are made when first shown
    ExpectWindowsMatchTheirTables(dpi);
}
