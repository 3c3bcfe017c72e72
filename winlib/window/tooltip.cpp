// The tip is comctl32's tooltip control: it watches the mouse over each of its tools
// by subclassing the tool's window, and times its showing itself.
#include "winlib/window/tooltip.h"

#include "platform/code_page.h"
#include "winlib/window/form.h"
#include "winlib/window/last_error.h"

#include <commctrl.h>

#include <string>

TToolTip::~TToolTip()
{
    // The form destroys the windows it owns with its own; one destroyed before is gone.
    if (Window && IsWindow(Window) && GetWindow(Window, GW_OWNER) == Owner)
        DestroyWindow(Window);
}

void TToolTip::Create(TForm& form)
{
    Owner = form.Handle();
    Window = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Owner, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!Window)
        ThrowLastError("CreateWindowExW");
}

void TToolTip::AddTool(TControl& control, std::string_view text)
{
    std::wstring wide = WideFromText(text, ProgramCodePage);
    TOOLINFOW tool{};
    // The size every version of the control takes.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control.Handle());
    tool.uId = reinterpret_cast<UINT_PTR>(control.Handle());
    tool.lpszText = wide.data();
    if (!SendMessageW(Window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)))
        ThrowLastError("TTM_ADDTOOLW");
    control.SetAccessibleDescription(text);
}
