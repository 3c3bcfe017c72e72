// The system dpi is read once; a window's own dpi is asked of the system each time,
// through GetDpiForWindow where the system has it (Windows 10 1607 and later).
#include "winlib/window/dpi.h"

int SystemDpi()
{
    static const int dpi = [] {
        // GetDpiForSystem (Windows 10 1607 and later) needs no device context of the
        // screen, which under Wine costs the first window a good part of a millisecond.
        using TGetDpiForSystemFunction = UINT(WINAPI*)();
        const auto getDpiForSystem = reinterpret_cast<TGetDpiForSystemFunction>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem")));
        int value = getDpiForSystem ? static_cast<int>(getDpiForSystem()) : 0;
        if (value <= 0) {
            HDC screen = GetDC(nullptr);
            value = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
        }
        return value > 0 ? value : 96;
    }();
    return dpi;
}

TGetDpiForWindowFunction GetDpiForWindowFunction = reinterpret_cast<TGetDpiForWindowFunction>(
    reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));

int WindowDpi(HWND window)
{
    const int dpi = GetDpiForWindowFunction && window ? static_cast<int>(GetDpiForWindowFunction(window)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

int SystemMetricForDpi(int metric, int dpi)
{
    using TGetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
    static const auto getSystemMetricsForDpi = reinterpret_cast<TGetSystemMetricsForDpiFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (getSystemMetricsForDpi)
        return getSystemMetricsForDpi(metric, static_cast<UINT>(dpi));
    return MulDiv(GetSystemMetrics(metric), dpi, SystemDpi());
}
