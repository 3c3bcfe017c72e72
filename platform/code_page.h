// Conversion between the program's Windows-1251 texts and the UTF-16 of the W functions.
#pragma once

#include <string>
#include <string_view>

// Windows-1251, whatever the system's ANSI code page is.
inline constexpr unsigned ProgramCodePage = 1251;

std::wstring WideFromProgramText(std::string_view text);
std::string ProgramTextFromWide(std::wstring_view text);
