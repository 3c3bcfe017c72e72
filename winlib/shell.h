// Asking the shell to open an address (a web page, a mail form) with its default handler.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

using TShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// What OpenAddress calls; tests put their own function here to see the call
// without opening anything.
inline TShellExecuteFunction ShellExecuteFunction = ::ShellExecuteA;

// Default action, no parameters or folder, SW_RESTORE; the outcome is the shell's affair.
void OpenAddress(HWND owner, const std::string& address);
