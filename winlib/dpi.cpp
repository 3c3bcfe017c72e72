// The dpi is read once: the program lays out its windows a single time at start-up.
#include "winlib/dpi.h"

#include <windows.h>

int SystemDpi()
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : 96;
    }();
    return dpi;
}

int DpiScale(int valueAt96)
{
    return MulDiv(valueAt96, SystemDpi(), 96);
}
