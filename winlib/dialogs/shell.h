// Asking the shell to open an address (a web page, a mail form) with its default handler.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

using TShellExecuteFunction = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

// What OpenAddress calls: ShellExecuteA, looked up on the first call. Tests put
// their own function here to see the call without opening anything.
extern TShellExecuteFunction ShellExecuteFunction;

// Default action, no parameters or folder, SW_RESTORE; the outcome is the shell's affair.
void OpenAddress(HWND owner, const std::string& address);
