// The windows of another process, found from outside, as a user's tools find them.
#pragma once

#include <windows.h>

#include <vector>

// The top-level windows of a process, hidden ones included.
std::vector<HWND> WindowsOf(DWORD processId);

// The first child, at any depth, of this class, and of this text unless text is null.
HWND FindChild(HWND parent, const wchar_t* className, const wchar_t* text = nullptr);
