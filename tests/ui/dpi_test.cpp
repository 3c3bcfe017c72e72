// The windows at every dpi: laid out from their 96-dpi tables at start-up on screens of
// 120, 144 and 192 dpi, and again when the system says a window's dpi changed.
// Wine reads the screen's dpi when a process starts, so each start-up dpi but 96 runs
// in a Wine prefix of its own (wineprefix-dpiNNN), where the test sets the screen and
// runs itself again; no other test ever sees those prefixes.
#include "tests/support/child_process.h"
#include "tests/support/resource_counts.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/seam.h"
#include "tests/ui/icon_images.h"
#include "tests/ui/program_windows.h"
#include "tests/ui/screen_dpi.h"
#include "tests/ui/window_tables.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "winlib/window/dpi.h"

namespace {

constexpr const char* ChildVariable = "VARNELO_STARTUP_DPI";

std::optional<DWORD> RunStartUpTestInAChild(int dpi)
{
    SetEnvironmentVariableA(ChildVariable, std::to_string(dpi).c_str());
    const std::optional<DWORD> exitCode =
        RunChild(L"\"" + ThisProgramPath() + L"\" --gtest_filter=ProgramWindows.AtTheStartUpDpi*", 90000);
    SetEnvironmentVariableA(ChildVariable, nullptr);
    return exitCode;
}

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// Compares what the system holds for one form and its controls with its table at dpi.
void ExpectFormMatchesItsTable(const TWindowTable& table, const TForm& form, const TWindowsByName& controls, int dpi)
{
    for (const std::string& difference : DifferencesFromTable(table, form.Handle(), controls, dpi))
        ADD_FAILURE() << difference;
}

// The fonts a form and its controls hold now.
std::vector<HFONT> FontsInUse(const TForm& form, const TWindowsByName& controls)
{
    std::vector<HFONT> fonts{form.FontHandle()};
    for (const auto& [name, control] : controls) {
        if (HFONT font = FontOf(control))
            fonts.push_back(font);
    }
    return fonts;
}

// The dpi the system reports for every window, as a screen of that dpi would.
int ScreenDpiNow = 96;
UINT WINAPI DpiOfTheScreenNow(HWND)
{
    return static_cast<UINT>(ScreenDpiNow);
}

// What the system does when a shown window moves to a screen of another dpi: it
// reports the new dpi and sends WM_DPICHANGED with the rectangle it suggests, here
// the window's own frame around the client area scaled to the new dpi.
RECT MoveToScreenOf(const TForm& form, const TWindowRow& table, int dpi)
{
    ScreenDpiNow = dpi;
    RECT frame, client;
    GetWindowRect(form.Handle(), &frame);
    GetClientRect(form.Handle(), &client);
    const int left = frame.left + 7, top = frame.top + 5;  // moved a little, as by the user
    const RECT suggested{left, top, left + (frame.right - frame.left - client.right) + Scaled(table.ClientWidth, dpi),
                         top + (frame.bottom - frame.top - client.bottom) + Scaled(table.ClientHeight, dpi)};
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    return suggested;
}

void ExpectAllFreed(const std::vector<HFONT>& fonts)
{
    for (HFONT font : fonts)
        EXPECT_EQ(GetObjectType(font), 0u) << "a font of the old dpi was not freed";
}

void ExpectAllLive(const std::vector<HFONT>& fonts)
{
    for (HFONT font : fonts)
        EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << "a font still in use was freed";
}

// Whether the screen shows every opaque pixel of the image unchanged, at one place.
bool ShowsImage(const TScreenPixels& shown, const TIconImage& image)
{
    const std::size_t stride = static_cast<std::size_t>((shown.Width * 3 + 3) / 4 * 4);
    auto shownAt = [&](int x, int y) {
        const BYTE* pixel = &shown.Rows[static_cast<std::size_t>(shown.Height - 1 - y) * stride + x * 3u];
        return static_cast<DWORD>(pixel[2]) << 16 | static_cast<DWORD>(pixel[1]) << 8 | pixel[0];
    };
    for (int top = 0; top + image.Size <= shown.Height; ++top) {
        for (int left = 0; left + image.Size <= shown.Width; ++left) {
            bool same = true;
            for (int y = 0; same && y < image.Size; ++y) {
                for (int x = 0; same && x < image.Size; ++x) {
                    const DWORD pixel = image.Pixels[static_cast<std::size_t>(y) * image.Size + x];
                    same = pixel >> 24 == 0 || (pixel & 0x00FFFFFF) == shownAt(left + x, top + y);
                }
            }
            if (same)
                return true;
        }
    }
    return false;
}

}  // namespace

// The parent's half: in a prefix of its own it sets the screen to that prefix's dpi and
// starts the windows' half there; in the shared prefix it only says why it skips.
TEST(ScreenDpi, TheWindowsAreLaidOutAtTheStartUpDpi)
{
    if (std::getenv(ChildVariable))
        GTEST_SKIP() << "the child runs only the windows' half";
    const int dpi = OwnPrefixDpi();
    if (dpi == 0)
        GTEST_SKIP() << "needs a Wine prefix of its own (the .dpiNNN tests)";
    SetScreenDpi(static_cast<DWORD>(dpi));
    const std::optional<DWORD> exitCode = RunStartUpTestInAChild(dpi);
    SetScreenDpi(96);
    ASSERT_TRUE(exitCode.has_value()) << "the windows' half at " << dpi << " dpi did not end";
    EXPECT_EQ(*exitCode, 0u) << "the windows at " << dpi << " dpi failed (their output is above)";
}

// The child at each start-up dpi but 96 (at 96, TheWindowsMatchTheirTables).
TEST_F(ProgramWindows, AtTheStartUpDpiBothWindowsAreScaledFromTheirTables)
{
    const char* childDpi = std::getenv(ChildVariable);
    if (!childDpi)
        GTEST_SKIP() << "run by ScreenDpi.TheWindowsAreLaidOutAtTheStartUpDpi";
    const int dpi = std::atoi(childDpi);
    ASSERT_EQ(SystemDpi(), dpi) << "the screen is not at the dpi this run is for";
    OpenAbout();
    ExpectWindowsMatchTheirTables(dpi);
    // The cell font is the font dialog's 11 pixels, in points on this screen.
    const std::map<int, std::string> cellSize = {{120, "7"}, {144, "6"}, {192, "4"}};
    ASSERT_TRUE(cellSize.count(dpi)) << dpi;
    EXPECT_EQ(Form1->MakeRequest().CellStyle.FontSize, cellSize.at(dpi));
}

// The title bar as the screen shows it at the start-up dpi (at 96 in the shared prefix,
// at 120, 144 and 192 in the child): the icon's image of the size the title bar asks
// for, pixel for pixel, and no other.
TEST_F(ProgramWindows, AtTheStartUpDpiTheTitleBarShowsTheIconDrawnForItsSize)
{
    const int dpi = SystemDpi();
    RECT frame;
    GetWindowRect(Form1->Handle(), &frame);
    POINT clientOrigin{0, 0};
    ClientToScreen(Form1->Handle(), &clientOrigin);
    const TScreenPixels titleBar =
        SettledScreenPixelsAt(RECT{frame.left, frame.top, frame.right, clientOrigin.y}, 50, 3, 40);
    ASSERT_GT(titleBar.Width, 0) << "the title bar could not be read from the screen";
    std::vector<int> shown;
    for (const TIconImage& image : IconGroupImages(MainWindowTable.Window.IconId)) {
        if (ShowsImage(titleBar, image))
            shown.push_back(image.Size);
    }
    EXPECT_EQ(shown, std::vector<int>{Scaled(16, dpi)})
        << "the sizes of the icon's images the title bar shows at " << dpi << " dpi (none: a scaled image)";
}

// The main window moved to a 144-dpi screen and back, twice: every place, size and
// font follows, the window takes the suggested rectangle, and no font of the old dpi
// is kept. The About window, hidden meanwhile, is right when it is next shown.
TEST_F(ProgramWindows, AChangeOfDpiLaysTheWindowsOutAgain)
{
    ASSERT_EQ(SystemDpi(), 96) << "runs on the shared prefix's 96-dpi screen";
    const TSeam seam(GetDpiForWindowFunction, &DpiOfTheScreenNow);
    OpenAbout();
    Form2->Button1.Click();
    Pump();
    RECT aboutAt96;
    GetWindowRect(Form2->Handle(), &aboutAt96);
    // Wine keeps a few GDI objects the first time it draws at a new dpi: the count is
    // taken once the windows have been there and back, and compared after a second trip.
    std::optional<std::uint32_t> gdiObjectsBefore;
    const int trips[] = {144, 96, 144, 96};
    for (std::size_t step = 0; step < std::size(trips); ++step) {
        const int dpi = trips[step];
        SCOPED_TRACE("to " + std::to_string(dpi) + " dpi, step " + std::to_string(step + 1));
        if (step == 2)
            gdiObjectsBefore = CountResources().GdiObjects;
        const std::vector<HFONT> mainFonts = FontsInUse(*Form1, ControlsOf(*Form1));
        const std::vector<HFONT> aboutFonts = FontsInUse(*Form2, ControlsOf(*Form2));
        const RECT suggested = MoveToScreenOf(*Form1, MainWindowTable.Window, dpi);
        RECT frame;
        GetWindowRect(Form1->Handle(), &frame);
        EXPECT_TRUE(EqualRect(&frame, &suggested)) << "not moved to the suggested rectangle";
        ExpectFormMatchesItsTable(MainWindowTable, *Form1, ControlsOf(*Form1), dpi);
        ExpectAllFreed(mainFonts);
        ExpectAllLive(aboutFonts);

        OpenAbout();
        ExpectFormMatchesItsTable(AboutWindowTable, *Form2, ControlsOf(*Form2), dpi);
        ExpectAllFreed(aboutFonts);
        RECT about;
        GetWindowRect(Form2->Handle(), &about);
        EXPECT_EQ(about.left, aboutAt96.left) << "the About window moved";
        EXPECT_EQ(about.top, aboutAt96.top);
        Form2->Button1.Click();
        Pump();
        // The cell font was made at 96 dpi: its size in points stays.
        EXPECT_EQ(Form1->MakeRequest().CellStyle.FontSize, "8");
    }
    const std::optional<std::uint32_t> gdiObjectsAfter = CountResources().GdiObjects;
    ASSERT_TRUE(gdiObjectsBefore && gdiObjectsAfter) << "the GDI objects could not be counted";
    EXPECT_EQ(*gdiObjectsAfter, *gdiObjectsBefore) << "GDI objects left behind by a change of dpi and back";
    EXPECT_FALSE(IsWindowEnabled(Form2->Handle()));
    EXPECT_TRUE(IsWindowEnabled(Form1->Handle()));
}
