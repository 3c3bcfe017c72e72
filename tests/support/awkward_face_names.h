// Face names holding what CSS or HTML gives a meaning to, each with the family text the
// cells' rule carries for it: the tests of the page writer, of the browser's reading and
// of the program through its font dialog all take their names from here.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

struct TAwkwardFace {
    std::u16string_view Name;
    std::string_view Family;  // Windows-1251
};

inline constexpr TAwkwardFace AwkwardFaces[] = {
    {u"It's Font", "It\\27 s Font"},
    {u"Font \"Q\" Name", "Font \\22 Q\\22  Name"},
    {u"Font\\", "Font\\5C "},
    {u"Back\\Slash", "Back\\5C Slash"},
    {u"Semi;Colon", "Semi\\3B Colon"},
    {u"{Braces}", "\\7B Braces\\7D "},
    {u"X</style><b>Y", "X\\3C \\2F style\\3E \\3C b\\3E Y"},
    {u"Fish & Chips", "Fish \\26  Chips"},
    {u"Font, Name", "Font\\2C  Name"},
    {u"Tab\tName", "Tab\\9 Name"},
    {u"3D Font", "\\33 D Font"},
    {u"Font 2", "Font \\32 "},
    {u"Font -2 Wide", "Font \\2D 2 Wide"},
    {u"-webkit-body Font", "\"-webkit-body Font\""},
    {u"Two  Spaces", "Two\\20  Spaces"},
    {u" Edges ", "\\20 Edges\\20 "},
    {u"Serif", "\"Serif\""},
    {u"Cursive Standard", "\"Cursive Standard\""},
    {u"inherit", "\"inherit\""},
    {u"Шрифт \"Проба\"", "\xD8\xF0\xE8\xF4\xF2 \\22 \xCF\xF0\xEE\xE1\xE0\\22 "},
};

// The name for a test's message: ASCII as it is, every other UTF-16 unit as its number.
inline std::string ShownFaceName(std::u16string_view name)
{
    std::string text;
    for (const char16_t unit : name) {
        if (unit >= 0x20 && unit < 0x7F) {
            text += static_cast<char>(unit);
        } else {
            char number[12];
            std::snprintf(number, sizeof number, "<U+%04X>", unsigned{unit});
            text += number;
        }
    }
    return text;
}
