// System colours are looked up when drawn, so a change of the theme shows at once.
#include "winlib/window/colors.h"

#include <windows.h>

std::uint32_t ColorToRGB(TColor color)
{
    if (color & clSystemColor)
        return GetSysColor(static_cast<int>(color & 0xFFu));
    return color;
}
