// The screen's dpi in the Wine prefixes made for one start-up dpi each (wineprefix-dpiNNN):
// Wine reads it when a process starts, so a test sets it and then starts the process
// that is to see it.
#pragma once

#include <windows.h>

// The dpi of the prefix made for a test, from its name, or 0 in any other prefix.
int OwnPrefixDpi();

// The dpi the processes started from now on see.
void SetScreenDpi(DWORD dpi);
