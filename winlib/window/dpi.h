// Layout in the pixels of a 96-dpi screen, scaled to the dpi of the screen a window
// is on. The program is per-monitor aware: a form lays itself out again when it is
// moved to a screen of another dpi.
#pragma once

#include <windows.h>

// The system's dots per inch, read once (a DPI-aware process gets the real value).
int SystemDpi();

// The dpi of the screen the window is on; the system's where the system knows only one.
int WindowDpi(HWND window);

// What WindowDpi asks: GetDpiForWindow where the system has it, else null. Tests put
// their own function here to stand for a screen of another dpi.
using TGetDpiForWindowFunction = UINT(WINAPI*)(HWND);
extern TGetDpiForWindowFunction GetDpiForWindowFunction;

// A system metric that follows the screen's dpi (an icon's size, say) at this dpi:
// GetSystemMetricsForDpi where the system has it (Windows 10 1607 and later), else the
// system dpi's value scaled.
int SystemMetricForDpi(int metric, int dpi);

// A length given at 96 dpi, in the pixels of a screen of this dpi.
inline int DpiScale(int valueAt96, int dpi)
{
    return MulDiv(valueAt96, dpi, 96);
}
