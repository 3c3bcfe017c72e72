// The group box is a parent like a form: its children's notifications are answered
// here the same way.
#include "winlib/window/group_box.h"

#include "winlib/window/form.h"
#include "winlib/window/gdi_object.h"

void TGroupBox::Create(TControl& parent, const TBounds& bounds, std::string_view caption)
{
    CreateChild(parent, L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, bounds, caption);
}

HBRUSH TGroupBox::ControlColor(HDC dc)
{
    return ColorReply(dc, Form().FontColor(), Form().Color(), lbFilled);
}

LRESULT TGroupBox::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ReflectNotification(message, wParam, lParam, result))
        return result;
    // The button class leaves a group box's inside unpainted, and the form clips its
    // children, so nothing else would paint it.
    if (message == WM_ERASEBKGND) {
        RECT area;
        GetClientRect(Handle(), &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, SystemColorBrush(Form().Color()));
        return 1;
    }
    // A group box is transparent to the mouse; as a parent it must not be.
    if (message == WM_NCHITTEST)
        return HTCLIENT;
    return DefaultMessage(message, wParam, lParam);
}
