// Colour schemes set by a test and put back as they were when it ends: the session's
// system colours for the test's own process (SetSysColors, seen at once), or the user's
// stored scheme, which a program reads when it starts (a running process does not see
// a scheme changed from another one).
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

// A scheme: each system colour (COLOR_*) it sets, and its value.
using TSchemeColors = std::vector<std::pair<int, COLORREF>>;

// The system colours of the standard scheme, and a dark one with the high-contrast
// setting left off, as a user's own white on black leaves it: the link colour unchanged.
extern const TSchemeColors StandardScheme;
extern const TSchemeColors DarkSchemeWithoutHighContrast;

// The session's colours, for this process and the windows it shows.
class TSessionColors {
public:
    TSessionColors() = default;
    ~TSessionColors();
    TSessionColors(const TSessionColors&) = delete;
    TSessionColors& operator=(const TSessionColors&) = delete;

    // True when the system took them; the windows of this thread have painted them.
    bool Set(const TSchemeColors& scheme);

private:
    std::vector<int> Indexes;
    std::vector<COLORREF> Saved;
};

// The user's stored scheme (HKCU\Control Panel\Colors), for programs started from now on.
class TStoredColors {
public:
    TStoredColors() = default;
    ~TStoredColors();
    TStoredColors(const TStoredColors&) = delete;
    TStoredColors& operator=(const TStoredColors&) = delete;

    // True when every colour was stored.
    bool Set(const TSchemeColors& scheme);

private:
    // Each value's name and what it held before, if anything.
    std::vector<std::pair<const wchar_t*, std::pair<bool, std::wstring>>> Saved;
};
