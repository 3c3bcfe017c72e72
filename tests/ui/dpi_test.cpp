// The windows on a 144-dpi screen: places and fonts scaled once from the 96-dpi tables.
// Wine reads the screen's dpi when a process starts, so the test sets it in a prefix
// of its own and runs itself again there; no other test ever sees that prefix.
#include "tests/ui/program_windows.h"
#include "tests/ui/window_tables.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "winlib/dpi.h"

namespace {

constexpr DWORD TestDpi = 144;
constexpr const char* ChildVariable = "VARNELO_DPI144_CHILD";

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

TEST_F(ProgramWindows, At144DpiTheWindowsMatchTheirTablesScaled)
{
    if (!std::getenv(ChildVariable))
        GTEST_SKIP() << "run by ScreenAt144Dpi.TheWindowsScaleOnce";
    ASSERT_EQ(SystemDpi(), static_cast<int>(TestDpi));
    OpenAbout();
    ExpectWindowsMatchTheirTables(TestDpi);
    // The cell font is the font dialog's 11 pixels, which are 6 points on this screen.
    EXPECT_EQ(Form1->MakeRequest().CellStyle.FontSize, "6");
}
