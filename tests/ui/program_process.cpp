// Starting the real program, finding its windows from outside and waiting for them.
#include "tests/ui/program_process.h"

#include "tests/support/process_windows.h"

// Starts the program as a child process and looks at it only from outside. Windows are listed anew
// at each question and matched by class and caption, so an answer holds for that moment only;
// WaitUntil repeats a question until it comes true or time runs out. StartProgram joins these, and
// puts the list of windows into its failure message.
std::wstring ProgramPath()
{
    return WindowsPathOf(VARNELO_PROGRAM_PATH);
}

// "/build/a.exe" becomes "Z:\build\a.exe". Each byte is widened by itself, which is right for
// ASCII only.
std::wstring WindowsPathOf(std::string path)
{
    if (path.starts_with("/"))
        path = "Z:" + path;
    std::wstring wide(path.begin(), path.end());
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return wide;
}

HWND FindWindowOf(DWORD processId, const wchar_t* className, const wchar_t* caption)
{
    for (HWND window : WindowsOf(processId)) {
        if (ClassOf(window) == className && WindowText(window) == caption)
            return window;
    }
    return nullptr;
}

std::string DescribeWindowsOf(DWORD processId)
{
    std::string list;
    for (HWND window : WindowsOf(processId)) {
        list += "\n  " + Utf8(ClassOf(window)) + " \"" + Utf8(WindowText(window)) + "\" " +
                (IsWindowVisible(window) ? "(shown)" : "(hidden)");
    }
    return list.empty() ? " none" : list;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        // Asked before the clock is looked at, so the condition is tried at least once, even with
        // 0 milliseconds.
        if (condition())
            return true;
        if (GetTickCount64() > deadline)
            return false;
        // Messages for this thread: the events of another process's hooks arrive so.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

namespace {

// On failure the result is all zeros, so the callers below give a null window.
GUITHREADINFO ThreadInfoOf(DWORD threadId)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info))
        return GUITHREADINFO{};
    return info;
}

}  // namespace

HWND ActiveWindowOf(DWORD threadId)
{
    return ThreadInfoOf(threadId).hwndActive;
}

HWND FocusOf(DWORD threadId)
{
    return ThreadInfoOf(threadId).hwndFocus;
}

void StartedProgram::StartProgram(const char* notShown, const std::function<bool()>& ready)
{
    Program = std::make_unique<TChildProcess>(L"\"" + ProgramPath() + L"\"");
    // A failed ASSERT only leaves this function; a test body that calls it has to check for the
    // failure itself before using Main.
    ASSERT_TRUE(Program->Started()) << "cannot start " << Utf8(ProgramPath()) << ": error "
                                    << Program->StartError();
    const bool shown = WaitUntil(
        [&] {
            // Main is set before `ready` is asked, so `ready` may use it.
            Main = FindWindowOf(Program->Id(), FormClass, MainCaption);
            return Main && IsWindowVisible(Main) && (!ready || ready());
        },
        StartMilliseconds);
    ASSERT_TRUE(shown) << notShown << DescribeWindowsOf(Program->Id());
}
