// The open-file dialog over GetOpenFileNameA, used to choose a file to write.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <string>

#include "winlib/dialogs/common_dialog_error.h"

using TGetOpenFileNameFunction = BOOL(WINAPI*)(LPOPENFILENAMEA);

// What Execute calls: GetOpenFileNameA, looked up on the first call. Tests put their
// own function here to make the dialog fail.
extern TGetOpenFileNameFunction GetOpenFileNameFunction;

class TOpenDialog {
public:
    std::string DefaultExt;   // without the dot, e.g. "htm"
    std::string Filter;       // "description|patterns|description|patterns..."
    std::string Title;
    std::string FileName;     // the last confirmed full path; empty at first

    // True when the user confirmed a name (then in FileName), false on cancel.
    // Throws ECommonDialogError when the dialog itself fails.
    bool Execute(HWND owner);
};

// "a|b|c|d" as the dialog takes it: "a\0b\0c\0d\0\0".
std::string FilterForDialog(const std::string& filter);

// path with "." + extension appended when its last component has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);
