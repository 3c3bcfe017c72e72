// The escapes of the style sheet for the letters of a face name that Windows-1251 lacks.
#include <gtest/gtest.h>

#include "document/css_escape.h"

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

}  // namespace
