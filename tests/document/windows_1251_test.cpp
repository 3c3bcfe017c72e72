// The page's own Windows-1251 table against the system's converter, for every character
// of the first 65,536 but the halves of pairs.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include "document/windows_1251.h"

namespace {

#ifdef _WIN32
// What the program used before it had its own table: the system's conversion without
// look-alikes.
std::optional<char> SystemsByte(char32_t character)
{
    const wchar_t wide = static_cast<wchar_t>(character);
    char bytes[4];
    BOOL missing = FALSE;
    const int length = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes, nullptr, &missing);
    if (length != 1 || missing)
        return std::nullopt;
    return bytes[0];
}
#else
std::optional<char> SystemsByte(char32_t character)
{
    // The C library leaves 0x98 out; Windows and the browsers read it as U+0098.
    if (character == 0x98)
        return '\x98';
    static const iconv_t converter = iconv_open("CP1251", "UTF-32LE");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    char input[4] = {static_cast<char>(character & 0xFF), static_cast<char>((character >> 8) & 0xFF), 0, 0};
    char output[4];
    char* in = input;
    char* out = output;
    std::size_t inLeft = sizeof input;
    std::size_t outLeft = sizeof output;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || out - output != 1)
        return std::nullopt;
    return output[0];
}
#endif

std::string Shown(std::optional<char> byte)
{
    if (!byte)
        return "none";
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned char>(*byte));
    return text;
}

TEST(Windows1251, GivesTheSystemsByteForEveryCharacter)
{
    ASSERT_EQ(SystemsByte(U'\u0416'), std::optional<char>('\xC6')) << "the system converts no Windows-1251";
    std::vector<std::string> differences;
    for (char32_t character = 1; character < 0x10000; ++character) {
        if (character >= 0xD800 && character < 0xE000)
            continue;
        const std::optional<char> ours = Windows1251Byte(character);
        const std::optional<char> systems = SystemsByte(character);
        if (ours != systems) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
            differences.push_back(std::string(name) + ": " + Shown(ours) + ", the system's " + Shown(systems));
        }
    }
    EXPECT_EQ(differences, std::vector<std::string>{});
}

}  // namespace
