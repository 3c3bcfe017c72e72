// A face of the system's copied under a family name of the test's choosing and added for
// this process alone, so that the font dialog lists a face of that name.
#pragma once

#include <string>

class TNamedFont {
public:
    // The copy is written into folder (a path in the ANSI code page).
    TNamedFont(const std::string& folder, const std::wstring& family);
    ~TNamedFont();
    TNamedFont(const TNamedFont&) = delete;
    TNamedFont& operator=(const TNamedFont&) = delete;

    // "" once the face is listed, else what went wrong.
    const std::string& Failure() const { return Problem; }

private:
    std::wstring Path;
    std::string Problem;
};
