// Conversion between byte texts of a named code page and the UTF-16 of the W functions:
// the program's own Windows-1251 texts, and the paths the A functions give and take.
#pragma once

#include <string>
#include <string_view>

// Windows-1251, whatever the system's ANSI code page is.
inline constexpr unsigned ProgramCodePage = 1251;
// The ANSI code page (CP_ACP), the one of the A functions' paths and face names: UTF-8
// where the system grants the program's manifest its request (Windows 10 1903 and
// later), else the system's own.
inline constexpr unsigned AnsiCodePage = 0;

std::wstring WideFromText(std::string_view text, unsigned codePage);
std::string TextFromWide(std::wstring_view text, unsigned codePage);

inline std::wstring WideFromProgramText(std::string_view text)
{
    return WideFromText(text, ProgramCodePage);
}
inline std::string ProgramTextFromWide(std::wstring_view text)
{
    return TextFromWide(text, ProgramCodePage);
}
