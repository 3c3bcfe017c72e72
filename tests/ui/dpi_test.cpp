// The windows on a 144-dpi screen: places and fonts scaled once from the 96-dpi layout.
// Wine reads the screen's dpi when a process starts, so the test sets it in a prefix
// of its own and runs itself again there; no other test ever sees that prefix.
#include "tests/ui/program_windows.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "winlib/dpi.h"

namespace {

constexpr DWORD TestDpi = 144;
constexpr const char* ChildVariable = "VARNELO_DPI144_CHILD";

int Scaled(int valueAt96)
{
    return MulDiv(valueAt96, static_cast<int>(TestDpi), 96);
}

// Only a prefix made for this test may have its screen changed.
bool InOwnPrefix()
{
    const char* prefix = std::getenv("VARNELO_WINEPREFIX");
    return prefix && std::string_view(prefix).ends_with("wineprefix-dpi144");
}

void SetScreenDpi(DWORD dpi)
{
    HKEY desktop;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &desktop, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    RegCloseKey(desktop);
}

DWORD RunThisTestInAChild()
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" --gtest_filter=ProgramWindows.At144Dpi*";
    SetEnvironmentVariableA(ChildVariable, "1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child))
        return GetLastError() | 0x80000000u;
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(child.hProcess, 90000) == WAIT_OBJECT_0)
        GetExitCodeProcess(child.hProcess, &exitCode);
    else
        TerminateProcess(child.hProcess, 1);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return exitCode;
}

// A window's place inside its parent's client area.
RECT PlaceInParent(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

SIZE ClientSize(HWND window)
{
    RECT area;
    GetClientRect(window, &area);
    return {area.right, area.bottom};
}

LONG FontHeight(HWND window)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

}  // namespace

// The parent's half: it runs in the shared prefix too, and there only says why it skips.
TEST(ScreenAt144Dpi, TheWindowsScaleOnce)
{
    if (std::getenv(ChildVariable))
        GTEST_SKIP() << "the child runs only the windows' half";
    if (!InOwnPrefix())
        GTEST_SKIP() << "needs a Wine prefix of its own (the .dpi144 test)";
    SetScreenDpi(TestDpi);
    const DWORD exitCode = RunThisTestInAChild();
    SetScreenDpi(96);
    EXPECT_EQ(exitCode, 0u) << "the windows at 144 dpi failed (their output is above)";
}

TEST_F(ProgramWindows, At144DpiPlacesAndFontsAreScaled)
{
    if (!std::getenv(ChildVariable))
        GTEST_SKIP() << "run by ScreenAt144Dpi.TheWindowsScaleOnce";
    ASSERT_EQ(SystemDpi(), static_cast<int>(TestDpi));
    OpenAbout();

    EXPECT_EQ(ClientSize(Form1->Handle()).cx, Scaled(439));
    EXPECT_EQ(ClientSize(Form1->Handle()).cy, Scaled(286));
    EXPECT_EQ(ClientSize(Form2->Handle()).cx, Scaled(249));
    EXPECT_EQ(ClientSize(Form2->Handle()).cy, Scaled(223));

    const struct {
        const char* Name;
        const TControl& Control;
        TBounds At96;
    } places[] = {
        {"ScrollBar2", Form1->ScrollBar2, {8, 24, 321, 16}},   {"RadioButton4", Form1->RadioButton4, {56, 108, 305, 17}},
        {"GroupBox1", Form1->GroupBox1, {8, 136, 425, 113}},   {"Edit2", Form1->Edit2, {16, 30, 313, 21}},
        {"Button2", Form1->Button2, {336, 56, 75, 25}},        {"RadioButton3", Form1->RadioButton3, {220, 88, 121, 17}},
        {"SpeedButton1", Form1->SpeedButton1, {8, 264, 17, 17}}, {"Button3", Form1->Button3, {344, 256, 75, 25}},
        {"Memo1", Form2->Memo1, {8, 8, 233, 129}},             {"About's Button1", Form2->Button1, {168, 192, 75, 25}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.Name);
        const RECT seen = PlaceInParent(place.Control.Handle());
        // Left, top and size are each scaled; the far edge may round one pixel either way.
        EXPECT_EQ(seen.left, Scaled(place.At96.Left));
        EXPECT_EQ(seen.top, Scaled(place.At96.Top));
        EXPECT_NEAR(seen.right - seen.left, Scaled(place.At96.Width), 1);
        EXPECT_NEAR(seen.bottom - seen.top, Scaled(place.At96.Height), 1);
    }
    // The order labels keep their right edge where it is at 96 dpi, scaled.
    EXPECT_NEAR(PlaceInParent(Form1->Label6.Handle()).right, Scaled(373), 1);
    EXPECT_NEAR(PlaceInParent(Form2->Label5.Handle()).right, Scaled(244), 1);

    EXPECT_EQ(FontHeight(Form1->Button3.Handle()), -Scaled(11));
    EXPECT_EQ(FontHeight(Form2->Memo1.Handle()), -Scaled(11));
    // The cell font is the font dialog's 11 pixels, which are 6 points on this screen.
    EXPECT_EQ(Form1->MakeRequest().CellStyle.FontSize, "6");
}
