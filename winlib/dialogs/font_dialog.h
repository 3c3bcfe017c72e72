// The font dialog over ChooseFontW, editing a TFont.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include "winlib/dialogs/common_dialog_error.h"
#include "winlib/window/font.h"

using TChooseFontFunction = BOOL(WINAPI*)(LPCHOOSEFONTW);

// What Execute calls: ChooseFontW, looked up on the first call. Tests put their own
// function here to make the dialog fail.
extern TChooseFontFunction ChooseFontFunction;

class TFontDialog {
public:
    // Starts as the program's font (font.h).
    TFont Font;
    int MinFontSize = 0;   // points; 0 and 0 mean no limit
    int MaxFontSize = 0;

    // True when the user confirmed, and Font then holds the choice; false on cancel,
    // Font unchanged. Throws ECommonDialogError when the dialog itself fails.
    bool Execute(HWND owner);
};
