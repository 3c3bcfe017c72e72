// Hexadecimal escapes of the style sheet.
#include "document/css_escape.h"

// Divides out hex digits lowest first, putting each in front: 0x416 grows as 6, 16, 416.
std::string CssEscape(char32_t character)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    // The test comes last so that zero still yields one digit.
    do {
        hex.insert(hex.begin(), Digits[character % 16]);
        character /= 16;
    } while (character != 0);
    return "\\" + hex + " ";
}
