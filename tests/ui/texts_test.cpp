// The windows' Russian texts must reach the screen as the right UTF-16 whatever the
// system's ANSI code page: the window tables' check runs under 1251 and under 1252,
// and this makes sure that each run really has the code page it was meant for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

// The code page the test's environment asks Wine for, so that a run meant for 1251
// cannot pass under 1252 unnoticed.
TEST(AnsiCodePage, IsTheOneTheLocaleAsksFor)
{
    const char* locale = std::getenv("VARNELO_WINE_LOCALE");
    if (!locale)
        GTEST_SKIP() << "no locale set for this run";
    const UINT expected = std::string_view(locale).starts_with("ru_RU") ? 1251 : 1252;
    EXPECT_EQ(GetACP(), expected) << "locale " << locale;
}
