// The system's high-contrast setting as the window library finds it, switched by a test.
// Under Wine the setting itself cannot be switched (SPI_SETHIGHCONTRAST fails with error
// 1439 and SPI_GETHIGHCONTRAST always says off), so the test answers the library's
// question for it and tells the thread's windows of each change, as the system does.
// For tests that link the window library.
#pragma once

#include <windows.h>

#include "tests/support/seam.h"
#include "winlib/window/high_contrast.h"

class THighContrastSetting {
public:
    // Off until Set says otherwise.
    THighContrastSetting() = default;
    // Off again, then the library's own question back.
    ~THighContrastSetting() { Set(false); }
    THighContrastSetting(const THighContrastSetting&) = delete;
    THighContrastSetting& operator=(const THighContrastSetting&) = delete;

    void Set(bool on)
    {
        IsOn() = on;
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM) {
                SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
                return TRUE;
            },
            0);
    }

private:
    static bool& IsOn()
    {
        static bool on = false;
        return on;
    }
    static BOOL WINAPI Answer(UINT action, UINT size, PVOID value, UINT flags)
    {
        if (action != SPI_GETHIGHCONTRAST)
            return SystemParametersInfoW(action, size, value, flags);
        auto* setting = static_cast<HIGHCONTRASTW*>(value);
        setting->dwFlags = HCF_AVAILABLE | (IsOn() ? HCF_HIGHCONTRASTON : 0);
        setting->lpszDefaultScheme = nullptr;
        return TRUE;
    }

    const TSeam<TSystemParametersInfoFunction> Seam{SystemParametersInfoFunction, &Answer};
};
