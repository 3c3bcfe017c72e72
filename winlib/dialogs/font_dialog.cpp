// The font dialog. A hook notes whether the user picked a colour or a script, so that
// an untouched colour stays a system colour and an untouched script keeps the charset.
// The face name goes in and out in UTF-16 and is kept in the ANSI code page: a LOGFONTA
// holds 31 bytes of it, too few for a long name where that code page is UTF-8.
#include "winlib/dialogs/font_dialog.h"

#include <commdlg.h>
#include <dlgs.h>

#include <cstddef>
#include <cstring>

#include "platform/code_page.h"
#include "winlib/window/system_library.h"

namespace {

BOOL WINAPI ChooseFontOnFirstUse(LPCHOOSEFONTW request)
{
    ChooseFontFunction = SystemFunction<TChooseFontFunction>(L"comdlg32.dll", "ChooseFontW");
    return ChooseFontFunction(request);
}

struct TUserChoices {
    bool ColorPicked = false;
    bool ScriptChanged = false;
};

const wchar_t* const ChoicesProperty = L"VarneloFontDialogChoices";

UINT_PTR CALLBACK FontDialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* request = reinterpret_cast<const CHOOSEFONTW*>(lParam);
        SetPropW(dialog, ChoicesProperty, reinterpret_cast<HANDLE>(request->lCustData));
        break;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            if (auto* choices = static_cast<TUserChoices*>(GetPropW(dialog, ChoicesProperty))) {
                if (LOWORD(wParam) == cmb4)
                    choices->ColorPicked = true;
                else if (LOWORD(wParam) == cmb5)
                    choices->ScriptChanged = true;
            }
        }
        break;
    case WM_DESTROY:
        RemovePropW(dialog, ChoicesProperty);
        break;
    }
    return 0;  // the dialog goes on with its own handling
}

// The font object as the dialog takes it, with the whole face name.
LOGFONTW DialogFont(const TFont& font)
{
    const LOGFONTA narrow = font.ToLogFont();
    static_assert(offsetof(LOGFONTA, lfFaceName) == offsetof(LOGFONTW, lfFaceName));
    LOGFONTW wide{};
    std::memcpy(&wide, &narrow, offsetof(LOGFONTA, lfFaceName));
    WideFromText(font.Name, AnsiCodePage).copy(wide.lfFaceName, LF_FACESIZE - 1);
    return wide;
}

}  // namespace

TChooseFontFunction ChooseFontFunction = ChooseFontOnFirstUse;

bool TFontDialog::Execute(HWND owner)
{
    LOGFONTW chosen = DialogFont(Font);
    TUserChoices choices;

    CHOOSEFONTW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpLogFont = &chosen;
    request.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_ENABLEHOOK;
    if (MinFontSize > 0 || MaxFontSize > 0) {
        request.Flags |= CF_LIMITSIZE;
        request.nSizeMin = MinFontSize;
        request.nSizeMax = MaxFontSize;
    }
    request.rgbColors = ColorToRGB(Font.Color);
    request.lpfnHook = FontDialogHook;
    request.lCustData = reinterpret_cast<LPARAM>(&choices);

    if (!ChooseFontFunction(&request)) {
        if (const DWORD code = LastCommonDialogError(); code != 0)
            throw ECommonDialogError("выбора шрифта", code);
        return false;
    }

    const std::string faceName =
        TextFromWide(std::wstring_view(chosen.lfFaceName, wcsnlen(chosen.lfFaceName, LF_FACESIZE)), AnsiCodePage);
    if (choices.ScriptChanged || faceName != Font.Name)
        Font.Charset = chosen.lfCharSet;
    Font.Name = faceName;
    Font.Height = chosen.lfHeight < 0 ? -chosen.lfHeight : chosen.lfHeight;
    Font.Style.Bold = chosen.lfWeight > FW_NORMAL;
    Font.Style.Italic = chosen.lfItalic != 0;
    Font.Style.Underline = chosen.lfUnderline != 0;
    Font.Style.StrikeOut = chosen.lfStrikeOut != 0;
    if (choices.ColorPicked)
        Font.Color = request.rgbColors;
    return true;
}
