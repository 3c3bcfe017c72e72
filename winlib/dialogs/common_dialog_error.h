// A common dialog that failed (as opposed to being cancelled by the user).
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

class ECommonDialogError : public std::runtime_error {
public:
    // dialogName names the dialog in the message (Windows-1251), e.g. "выбора файла":
    // "Ошибка окна выбора файла: ...".
    ECommonDialogError(const std::string& dialogName, DWORD code);
    DWORD ErrorCode() const noexcept { return Code; }

private:
    DWORD Code;
};

// CommDlgExtendedError, from the dialog library loaded on first use.
DWORD LastCommonDialogError();

// What CommDlgExtendedError's code means, in a few Russian words (Windows-1251).
std::string CommonDialogErrorText(DWORD code);
