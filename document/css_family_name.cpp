// The face name of the cells' rule: which characters may stand as they are in an
// unquoted family name, and the hexadecimal escapes of the others.
#include "document/css_family_name.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "document/windows_1251.h"

namespace {

std::vector<char32_t> CodePoints(std::u16string_view text)
{
    std::vector<char32_t> characters;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        // A character beyond the first 65,536 is a pair of UTF-16 units; a half of a pair
        // alone is kept as its own value.
        if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000) {
            characters.push_back(0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[at + 1] - 0xDC00));
            ++at;
        } else {
            characters.push_back(unit);
        }
    }
    return characters;
}

bool IsLetterOrUnderscore(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
}

bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// What may start a word of an unquoted name: a letter, an underscore or any character
// beyond ASCII.
bool StartsWord(char32_t c)
{
    return IsLetterOrUnderscore(c) || c >= 0x80;
}

// Words that font-family reads as its own keywords: the generic families and the values
// every property takes. Chromium takes a name starting with one of them for the keyword
// and drops the declaration, or uses the generic family, escapes or not.
constexpr std::u32string_view Keywords[] = {
    U"serif",   U"sans-serif", U"cursive", U"fantasy",      U"monospace", U"system-ui", U"math",
    U"emoji",   U"fangsong",   U"ui-serif", U"ui-sans-serif", U"ui-monospace", U"ui-rounded",
    U"inherit", U"initial",    U"unset",   U"revert",       U"revert-layer", U"default",
};

bool NeedsQuotes(const std::vector<char32_t>& name)
{
    if (!name.empty() && name.front() == U'-')
        return true;
    std::u32string firstWord(name.begin(), std::find(name.begin(), name.end(), U' '));
    for (char32_t& c : firstWord)
        if (c >= U'A' && c <= U'Z')
            c += U'a' - U'A';
    return std::find(std::begin(Keywords), std::end(Keywords), firstWord) != std::end(Keywords);
}

}  // namespace

std::string CssFamilyName(std::u16string_view faceName)
{
    const std::vector<char32_t> name = CodePoints(faceName);
    std::string value;
    bool wordStart = true;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char32_t c = name[at];
        const bool last = at + 1 == name.size();
        bool plain = false;
        if (c == U' ')
            plain = at > 0 && !last && name[at + 1] != U' ';
        else if (IsLetterOrUnderscore(c))
            plain = true;
        else if (IsDigit(c))
            plain = !wordStart;
        else if (c == U'-')
            plain = !wordStart || (!last && StartsWord(name[at + 1]));
        else if (c >= 0x80) {
            if (const std::optional<char> byte = Windows1251Byte(c)) {
                value += *byte;
                wordStart = false;
                continue;
            }
        }
        value += plain ? std::string(1, static_cast<char>(c)) : CssEscape(c);
        wordStart = plain && c == U' ';
    }
    return NeedsQuotes(name) ? '"' + value + '"' : value;
}

std::string CssEscape(char32_t character)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string hex;
    do {
        hex.insert(hex.begin(), Digits[character % 16]);
        character /= 16;
    } while (character != 0);
    return "\\" + hex + " ";
}
