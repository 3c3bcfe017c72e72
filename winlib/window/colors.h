// Colours as the windows hold them: an RGB value packed 0x00BBGGRR, or a system
// colour (COLOR_* index) with the top bit set, resolved when drawn.
#pragma once

#include <cstdint>

using TColor = std::uint32_t;

inline constexpr TColor clSystemColor = 0x80000000u;
inline constexpr TColor clMenu = clSystemColor | 4;         // COLOR_MENU
inline constexpr TColor clWindow = clSystemColor | 5;       // COLOR_WINDOW
inline constexpr TColor clWindowText = clSystemColor | 8;   // COLOR_WINDOWTEXT
inline constexpr TColor clBtnFace = clSystemColor | 15;     // COLOR_BTNFACE
inline constexpr TColor clBtnText = clSystemColor | 18;     // COLOR_BTNTEXT
inline constexpr TColor clHotLight = clSystemColor | 26;    // COLOR_HOTLIGHT

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The RGB value to draw with: system colours are looked up now.
std::uint32_t ColorToRGB(TColor color);
