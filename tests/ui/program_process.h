// The real program started as a process of its own, as the tests that use it from
// outside find it: its path, its windows by class and caption, and waiting for it.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/child_process.h"

inline constexpr const wchar_t* FormClass = L"VarneloForm";
inline constexpr const wchar_t* MainCaption = L"Varnelo";
inline constexpr const wchar_t* AboutWindowCaption = L"О программе";

inline constexpr DWORD StartMilliseconds = 30000;  // a cold Wine prefix takes seconds
inline constexpr DWORD AnswerMilliseconds = 5000;

// The program as the build made it.
std::wstring ProgramPath();
// A path the build gives (ASCII); a Unix path is reached through Wine's drive Z:.
std::wstring WindowsPathOf(std::string path);

// The top-level window of the process with this class and caption, hidden or shown.
HWND FindWindowOf(DWORD processId, const wchar_t* className, const wchar_t* caption);
// The process's top-level windows as "class \"caption\" (shown|hidden)", for a message.
std::string DescribeWindowsOf(DWORD processId);

// Asks again every few milliseconds until the answer is there or the time is over,
// handling this thread's messages meanwhile.
bool WaitUntil(const std::function<bool()>& condition, DWORD milliseconds = AnswerMilliseconds);

// The window of the thread that is active, and the one that has the keyboard focus.
HWND ActiveWindowOf(DWORD threadId);
HWND FocusOf(DWORD threadId);

// A test of the program started as a process of its own, with its main window.
class StartedProgram : public testing::Test {
protected:
    // Starts the program and waits until its main window is shown and `ready` (when
    // given) holds; else fails the test with `notShown` and the program's windows.
    void StartProgram(const char* notShown, const std::function<bool()>& ready = {});

    // The About window, hidden or shown, once it is made.
    HWND About() const { return FindWindowOf(Program->Id(), FormClass, AboutWindowCaption); }

    std::unique_ptr<TChildProcess> Program;
    HWND Main = nullptr;
};
