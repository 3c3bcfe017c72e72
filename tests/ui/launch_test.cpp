// The real program started as a process of its own and used from outside, as a user
// would: its windows found by class and caption, clicks posted to its controls, and
// its exit code read when its main window is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/process_windows.h"
#include "tests/support/dialog_script.h"
#include "tests/support/user_input.h"
#include "tests/ui/program_process.h"

namespace {

// Where Start writes until the user chooses another file.
constexpr const wchar_t* DefaultTarget = L"C:\\magic_square.htm";

// The visible error box a window of the process owns, if one is shown.
HWND ShownMessageBoxOf(DWORD processId)
{
    for (HWND window : WindowsOf(processId)) {
        if (ClassOf(window) == L"#32770" && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

// The default target made unwritable from outside for the time of a test: a folder of
// that name where there is nothing (the run's final move is refused), or a handle that
// shares nothing on a file already there (the file is in use).
class TBlockedTarget {
public:
    TBlockedTarget()
    {
        if (CreateDirectoryW(DefaultTarget, nullptr)) {
            MadeFolder = true;
            return;
        }
        Holder = CreateFileW(DefaultTarget, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~TBlockedTarget()
    {
        if (MadeFolder)
            RemoveDirectoryW(DefaultTarget);
        if (Holder != INVALID_HANDLE_VALUE)
            CloseHandle(Holder);
    }
    TBlockedTarget(const TBlockedTarget&) = delete;
    TBlockedTarget& operator=(const TBlockedTarget&) = delete;

    bool Blocks() const { return MadeFolder || Holder != INVALID_HANDLE_VALUE; }
    const wchar_t* Message() const { return MadeFolder ? L"File access denied." : L"I/O error 32."; }

private:
    bool MadeFolder = false;
    HANDLE Holder = INVALID_HANDLE_VALUE;
};

class LaunchedProgram : public StartedProgram {
protected:
    void SetUp() override
    {
        StartProgram("no visible window of class VarneloForm with the caption \"Varnelo\"; the program's windows:");
    }

    void TearDown() override
    {
        if (Program->Terminate() && !HasFailure())
            ADD_FAILURE() << "the program was still running at the end of the test and had to be ended";
    }

    // Closes the main window as its close box would; the exit code if the program then ends.
    std::optional<DWORD> CloseMainWindow()
    {
        PostMessageW(Main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return Program->WaitForExit(AnswerMilliseconds);
    }
};

TEST_F(LaunchedProgram, ComesUpWithTheMainWindowActiveAndTheAboutWindowHidden)
{
    EXPECT_TRUE(IsWindowEnabled(Main)) << "the main window is disabled";
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindowOf(Program->ThreadId()) == Main; }))
        << "the main window is not the active window";
    EXPECT_EQ(GetForegroundWindow(), Main) << "the main window is not in the foreground";
    for (HWND window : WindowsOf(Program->Id())) {
        if (window != Main) {
            EXPECT_FALSE(IsWindowVisible(window))
                << "shown at start-up besides the main window: " << Utf8(ClassOf(window)) << " \""
                << Utf8(WindowText(window)) << "\"";
        }
    }
    // The About window may be made at start-up or when first shown; made, it waits hidden.
    if (HWND about = About()) {
        EXPECT_FALSE(IsWindowEnabled(about)) << "the hidden About window is enabled";
    }

    HWND help = FindChild(Main, L"VarneloSpeedButton", L"?");
    ASSERT_NE(help, nullptr) << "no \"?\" button in the main window";
    PostClick(help);
    HWND about = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        about = About();
        return about && IsWindowVisible(about);
    })) << "the \"?\" button did not show the About window";
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(about) && !IsWindowEnabled(Main); }))
        << "with the About window shown: About " << (IsWindowEnabled(about) ? "enabled" : "disabled")
        << ", main window " << (IsWindowEnabled(Main) ? "enabled" : "disabled");
    EXPECT_EQ(GetWindow(about, GW_OWNER), Main) << "the About window is not owned by the main window";

    HWND ok = FindChild(about, L"Button", L"OK");
    ASSERT_NE(ok, nullptr) << "no OK button in the About window";
    PostClick(ok);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about) && IsWindowEnabled(Main); }))
        << "OK did not hide the About window and give the main window back";
    EXPECT_EQ(CloseMainWindow(), std::optional<DWORD>(0)) << "the exit code after closing the main window";
}

TEST_F(LaunchedProgram, AFailedRunShowsTheErrorBoxUnderTheApplicationTitle)
{
    const TBlockedTarget blocked;
    ASSERT_TRUE(blocked.Blocks()) << "cannot block C:\\magic_square.htm: error " << GetLastError();
    HWND start = FindChild(Main, L"Button", L"Пуск");
    ASSERT_NE(start, nullptr) << "no Start button in the main window";
    PostClick(start);

    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = ShownMessageBoxOf(Program->Id())) != nullptr; }))
        << "Start on a blocked target showed no error box";
    const TMessageBoxTexts texts = ReadMessageBox(box);
    EXPECT_EQ(texts.Caption, L"Varnelo") << "the error box's caption is \"" << Utf8(texts.Caption) << "\"";
    EXPECT_EQ(texts.Message, blocked.Message()) << "the error box says \"" << Utf8(texts.Message) << "\"";
    EXPECT_EQ(GetWindow(box, GW_OWNER), Main) << "the error box is not owned by the main window";

    HWND ok = GetDlgItem(box, IDOK);
    ASSERT_NE(ok, nullptr) << "the error box has no OK button";
    PostClick(ok);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box) && IsWindowEnabled(Main); }))
        << "after OK the error box is still there or the main window is disabled";
    EXPECT_EQ(CloseMainWindow(), std::optional<DWORD>(0)) << "the exit code after closing the main window";
}

TEST_F(LaunchedProgram, ClosingTheMainWindowEndsTheProgramWithExitCode0)
{
    const std::optional<DWORD> code = CloseMainWindow();
    ASSERT_TRUE(code.has_value()) << "the program still runs after its main window was closed";
    EXPECT_EQ(*code, 0u) << "the exit code after closing the main window";
}

}  // namespace
