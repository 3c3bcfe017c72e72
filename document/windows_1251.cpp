// Windows-1251: ASCII, then Cyrillic and signs in 0x80 to 0xBF, then the Russian
// alphabet in order from 0xC0.
#include "document/windows_1251.h"

#include <array>

namespace {

// The characters of 0x80 to 0xBF. 0x98 is a control character of its own, as Windows
// and the browsers read it.
constexpr std::array<char16_t, 64> UpperSigns{
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

constexpr unsigned char FirstSign = 0x80;
constexpr unsigned char FirstLetter = 0xC0;  // А; the 64 letters А to я follow in order
constexpr char32_t LetterA = U'\u0410';

}  // namespace

std::optional<char> Windows1251Byte(char32_t character)
{
    if (character < FirstSign)
        return static_cast<char>(character);
    if (character >= LetterA && character < LetterA + 64)
        return static_cast<char>(FirstLetter + (character - LetterA));
    for (std::size_t index = 0; index < UpperSigns.size(); ++index)
        if (UpperSigns[index] == character)
            return static_cast<char>(FirstSign + index);
    return std::nullopt;
}
