// A common dialog that failed (as opposed to being cancelled by the user).
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

class ECommonDialogError : public std::runtime_error {
public:
    // dialogName names the dialog in the message, e.g. "open-file dialog".
    ECommonDialogError(const std::string& dialogName, DWORD code);
    DWORD ErrorCode() const noexcept { return Code; }

private:
    DWORD Code;
};

// CommDlgExtendedError, from the dialog library loaded on first use.
DWORD LastCommonDialogError();

// What CommDlgExtendedError's code means, in a few words.
std::string CommonDialogErrorText(DWORD code);
