// The face name as the cells' rule writes it: Windows-1251 where it can, escapes for the
// rest, and quotes where a keyword would win.
#include <gtest/gtest.h>

#include "document/css_family_name.h"
#include "tests/support/awkward_face_names.h"

namespace {

TEST(CssEscape, IsTheCodePointInHexadecimalEndedByASpace)
{
    const struct {
        char32_t Character;
        const char* Escape;
    } cases[] = {
        {U'\u4E2D', "\\4E2D "}, {U'\u0395', "\\395 "}, {U'\u00DC', "\\DC "},
        {U'\U0001F600', "\\1F600 "},  // beyond UTF-16's first plane, whole
        {U'\n', "\\A "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CssEscape(c.Character), c.Escape) << "U+" << std::hex << static_cast<std::uint32_t>(c.Character);
}

// The names of the pages written so far keep their bytes.
TEST(CssFamilyName, PlainNamesAreWrittenInWindows1251WithEscapesForTheLettersItLacks)
{
    const struct {
        std::u16string_view Name;
        std::string_view Family;
    } cases[] = {
        {u"Verdana", "Verdana"},
        {u"Times New Roman", "Times New Roman"},
        {u"Arial Cyr", "Arial Cyr"},
        {u"MS Sans-Serif", "MS Sans-Serif"},  // a keyword inside a name is a word like others
        {u"Lucida Sans Unicode", "Lucida Sans Unicode"},
        {u"Franklin Gothic Demi_Cond", "Franklin Gothic Demi_Cond"},
        {u"Шрифт Проба", "\xD8\xF0\xE8\xF4\xF2 \xCF\xF0\xEE\xE1\xE0"},
        {u"Знак № «€»", "\xC7\xED\xE0\xEA \xB9 \xAB\x88\xBB"},
        {u"数学 Ελληνικά", "\\6570 \\5B66  \\395 \\3BB \\3BB \\3B7 \\3BD \\3B9 \\3BA \\3AC "},
        {u"Schrift Übung", "Schrift \\DC bung"},
        {u"\U0001F600 Face", "\\1F600  Face"},  // the escape's own space, then the name's
        {u"Half \xD800 Pair", "Half \\D800  Pair"},  // half of a pair alone
        {u"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CssFamilyName(c.Name), c.Family) << ShownFaceName(c.Name);
}

TEST(CssFamilyName, EscapesWhatCssOrHtmlGivesAMeaningTo)
{
    for (const TAwkwardFace& face : AwkwardFaces)
        EXPECT_EQ(CssFamilyName(face.Name), face.Family) << ShownFaceName(face.Name);
}

}  // namespace
