// The Windows back end's move, reached through a function that tests may replace, as the
// window library reaches the common dialogs, to see what the system is asked.
#pragma once

#include <windows.h>

using TMoveFileExFunction = BOOL(WINAPI*)(LPCSTR from, LPCSTR to, DWORD flags);

// What MoveOver calls: MoveFileExA.
extern TMoveFileExFunction MoveFileExFunction;
