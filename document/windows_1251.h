// The page's code page, Windows-1251, as the document layer writes it on every system.
#pragma once

#include <optional>

// The byte of the character in Windows-1251, or none where the code page has no byte of
// its own for it (a look-alike does not count).
std::optional<char> Windows1251Byte(char32_t character);
