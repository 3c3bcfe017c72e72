// The windows of another process, found from outside as a user's tools find them, and
// the dialog this thread shows.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// A window's text and class name, as the system holds them.
std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);
// UTF-8, for the messages of a failed check.
std::string Utf8(std::wstring_view text);

// The top-level windows of a process, hidden ones included.
std::vector<HWND> WindowsOf(DWORD processId);

// The first child, at any depth, of this class, and of this text unless text is null.
HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text = nullptr);

// The visible dialog (#32770) of this thread, a message box included, or null.
HWND FindThreadDialog();
// The texts of a message box: its caption and its message.
struct TMessageBoxTexts {
    std::wstring Caption;
    std::wstring Message;
};
TMessageBoxTexts ReadMessageBox(HWND box);
