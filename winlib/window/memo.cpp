// A multi-line edit box holding lines of text, white even when read-only.
#include "winlib/window/memo.h"

#include "winlib/window/form.h"

void TMemo::Create(TControl& parent, const TBounds& bounds)
{
    CreateChild(parent, L"EDIT", ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP,
                WS_EX_CLIENTEDGE, bounds);
}

void TMemo::SetLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += "\r\n";
        text += lines[index];
    }
    SetCaption(text);
}

void TMemo::FocusedByTab()
{
    if (!(GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY))
        return;
    SendMessageW(Handle(), EM_SETSEL, 0, 0);
    SendMessageW(Handle(), WM_VSCROLL, SB_TOP, 0);
}

HBRUSH TMemo::ControlColor(HDC dc)
{
    return ColorReply(dc, Form().FontColor(), clWindow, lbFilled);
}

LRESULT TMemo::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A multi-line edit would take Escape for itself and close its window: leave it
    // to the form, where it presses nothing.
    if (message == WM_GETDLGCODE) {
        LRESULT code = DefaultMessage(message, wParam, lParam);
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        if (keyMessage && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_ESCAPE)
            code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
        return code;
    }
    if ((message == WM_KEYDOWN || message == WM_CHAR) && wParam == VK_ESCAPE)
        return 0;
    return DefaultMessage(message, wParam, lParam);
}
