// The real program started as a process of its own, as the tests that use it from
// outside find it: its path, its windows by class and caption, and waiting for it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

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
