// The speed button is a window class of its own: it never calls SetFocus, so a click
// leaves the focus where it was, and it draws itself.
#include "winlib/window/speed_button.h"

#include "winlib/window/form.h"
#include "winlib/window/gdi_object.h"
#include "winlib/window/high_contrast.h"

#include <initializer_list>
#include <string>
#include <windowsx.h>

namespace {

// The least contrast the accessibility guidelines ask of the parts of a control.
constexpr double LeastPartContrast = 3.0;

// The frame that shows the mouse is over the button: in the system's hot-tracking
// colour, or where a scheme makes that a fill that stands out too little from the face
// (Wine's light one gives it light grey), in the selection colour, else the button text.
COLORREF HotFrameColor(COLORREF face)
{
    for (const int index : {COLOR_HOTLIGHT, COLOR_HIGHLIGHT})
        if (ContrastRatio(GetSysColor(index), face) >= LeastPartContrast)
            return GetSysColor(index);
    return GetSysColor(COLOR_BTNTEXT);
}

}  // namespace

void TSpeedButton::Create(TControl& parent, const TBounds& bounds, std::string_view caption)
{
    // The static runs the registration once, at the first Create; later buttons reuse the class
    // name.
    static const wchar_t* const className = RegisterWindowClass(L"VarneloSpeedButton", CS_HREDRAW | CS_VREDRAW, nullptr);
    CreateChild(parent, className, 0, 0, bounds, caption);
}

void TSpeedButton::SetFontColor(TColor color)
{
    TextColor = color;
    InvalidateRect(Handle(), nullptr, TRUE);
}

TAccessibleFacts TSpeedButton::AccessibleFacts() const
{
    return {.Role = arPushButton, .Focusable = false, .DefaultAction = PressActionName};
}

void TSpeedButton::SetState(bool hot, bool pressed)
{
    if (hot == Hot && pressed == Pressed)
        return;
    Hot = hot;
    Pressed = pressed;
    InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TSpeedButton::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> result = MouseMessage(message, lParam))
        return *result;
    if (const std::optional<LRESULT> result = LookMessage(message, wParam, lParam))
        return *result;
    return DefaultMessage(message, wParam, lParam);
}

std::optional<LRESULT> TSpeedButton::MouseMessage(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
        MouseMoved({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSELEAVE:
        if (GetCapture() != Handle())
            SetState(false, false);
        return 0;
    case WM_LBUTTONDOWN:
        SetCapture(Handle());
        SetState(true, true);
        return 0;
    case WM_LBUTTONUP:
        Released();
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == Handle())
            ReleaseCapture();
        PressCutOff();
        return 0;
    case WM_CAPTURECHANGED:
        PressCutOff();
        return 0;
    default:
        return std::nullopt;
    }
}

void TSpeedButton::MouseMoved(POINT point)
{
    RECT client{};
    GetClientRect(Handle(), &client);
    const bool inside = PtInRect(&client, point) != FALSE;
    if (!Hot && inside) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
        TrackMouseEvent(&track);
    }
    SetState(inside, GetCapture() == Handle() && inside);
}

void TSpeedButton::Released()
{
    if (GetCapture() != Handle())
        return;
    const bool wasPressed = Pressed;
    ReleaseCapture();
    SetState(wasPressed, false);
    if (wasPressed)
        Click();
}

void TSpeedButton::PressCutOff()
{
    SetState(Hot, false);
}

std::optional<LRESULT> TSpeedButton::LookMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PRINTCLIENT:
        Draw(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ENABLE:
        InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        Font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam))
            InvalidateRect(Handle(), nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(Font);
    case WM_SETTEXT: {
        const LRESULT result = DefaultMessage(message, wParam, lParam);
        InvalidateRect(Handle(), nullptr, TRUE);
        return result;
    }
    default:
        return std::nullopt;
    }
}

void TSpeedButton::Paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    Draw(dc);
    EndPaint(Handle(), &paint);
}

void TSpeedButton::Draw(HDC dc)
{
    RECT client{};
    GetClientRect(Handle(), &client);
    FillRect(dc, &client, SystemColorBrush(Form().Color()));
    DrawEdge(dc, &client, Pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // Under the mouse, and not pressed, the face is framed inside the edge; a disabled
    // window's button is never hot.
    if (Hot && !Pressed && Enabled() && Form().Enabled()) {
        RECT face = client;
        InflateRect(&face, -2, -2);
        SetDCBrushColor(dc, HotFrameColor(ColorToRGB(Form().Color())));
        FrameRect(dc, &face, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }

    const std::wstring text = WideText();
    RECT textPlace = client;
    if (Pressed)
        OffsetRect(&textPlace, 1, 1);
    HGDIOBJ previous = SelectObject(dc, Font ? Font : Form().FontHandle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Enabled() ? ColorToRGB(ShownTextColor(tkButton, TextColor, Form().Color()))
                               : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), -1, &textPlace, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
}
