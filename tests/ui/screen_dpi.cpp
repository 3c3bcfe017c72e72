/*
 * Takes a dpi from the name of the Wine prefix and stores a dpi in the current user's desktop
 * settings.
 */
#include "tests/ui/screen_dpi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

int OwnPrefixDpi()
{
    const char* prefix = std::getenv("VARNELO_WINEPREFIX");
    constexpr std::string_view marker = "wineprefix-dpi";
    const std::string_view name = prefix ? prefix : "";
    const std::size_t at = name.rfind(marker);
    // The view ends where the environment string does, so atoi meets its closing null:
    // wineprefix-dpi144 gives 144.
    return at == std::string_view::npos ? 0 : std::atoi(name.substr(at + marker.size()).data());
}

void SetScreenDpi(DWORD dpi)
{
    HKEY desktop;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &desktop, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(desktop, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    RegCloseKey(desktop);
}
