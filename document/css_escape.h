// A character written into the page's style sheet as CSS reads it in an escape, for the
// letters of a face name that the page's Windows-1251 has no byte for.
#pragma once

#include <string>

// Backslash, the code point in hexadecimal, and the space that ends the escape:
// U+4E2D is "\4E2D ". A space after it in the name stays a space of the name.
std::string CssEscape(char32_t character);
