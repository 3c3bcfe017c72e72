// The windows' Russian texts must reach the screen as the right UTF-16 whatever the
// ANSI code page: the window tables' check runs under the systems' code pages 1251 and
// 1252, with the program's request for UTF-8 and without it, and this makes sure that
// each run really has the code pages it was meant for.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "tests/ui/manifest_request.h"

namespace {

// The system's own ANSI code page, whatever the process was granted.
UINT SystemAnsiCodePage()
{
    wchar_t number[8] = {};
    GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE, number, 8);
    return static_cast<UINT>(std::wcstoul(number, nullptr, 10));
}

}  // namespace

// The code pages the test's environment asks Wine for, so that a run meant for 1251
// cannot pass under 1252 unnoticed, nor one meant for UTF-8 under the system's own.
TEST(AnsiCodePage, IsUtf8WhereTheManifestAsksForItElseTheSystemsOwn)
{
    const char* locale = std::getenv("VARNELO_WINE_LOCALE");
    if (!locale)
        GTEST_SKIP() << "no locale set for this run";
    const UINT system = std::string_view(locale).starts_with("ru_RU") ? 1251 : 1252;
    EXPECT_EQ(SystemAnsiCodePage(), system) << "the system's, locale " << locale;
    EXPECT_EQ(GetACP(), ManifestAsksForUtf8 ? CP_UTF8 : system)
        << (ManifestAsksForUtf8 ? "the manifest asks for UTF-8" : "the manifest asks for no code page");
}
