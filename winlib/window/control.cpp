// The window handle of a control, its object bound to it through the window's user data,
// and the reflection of child notifications back to the objects that sent them.
#include "winlib/window/control.h"

#include "platform/code_page.h"
#include "winlib/window/application.h"
#include "winlib/window/dpi.h"
#include "winlib/window/form.h"
#include "winlib/window/gdi_object.h"
#include "winlib/window/last_error.h"

#include <unordered_set>

namespace {

// Every object that has a window. A window's object is kept in its user data, which
// the window's own process reads without asking the window server (under Wine a
// window property is a server request, and the object is looked up for every message
// a control receives); the user data counts only when it names one of these objects
// and that object holds this very window, so no foreign window is ever taken for one
// of ours. Never destroyed, so that forms held in globals can go after it.
std::unordered_set<const TControl*>& ObjectsWithWindows()
{
    static auto& objects = *new std::unordered_set<const TControl*>;
    return objects;
}

// Child ids only have to stay clear of IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape: notifications are routed by window handle.
constexpr int FirstChildId = 100;
constexpr int ChildIdCount = 30000;

int NextChildId()
{
    static int next = 0;
    const int id = FirstChildId + next;
    next = (next + 1) % ChildIdCount;
    return id;
}

}  // namespace

TControl::~TControl()
{
    DestroyHandle();
    ObjectsWithWindows().erase(this);
}

TControl* TControl::FromHandle(HWND window) noexcept
{
    if (!window)
        return nullptr;
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!control || !ObjectsWithWindows().contains(control) || control->Window != window)
        return nullptr;
    return control;
}

void TControl::CreateChild(TControl& parent, const wchar_t* className, DWORD style, DWORD exStyle,
                           const TBounds& bounds, std::string_view caption)
{
    OwnerForm = &parent.Form();
    Place = bounds;
    const TForm& form = *OwnerForm;
    // Given here, the caption needs no message of its own after the window is made.
    // A window of the library's own class is bound to this object at WM_NCCREATE.
    HWND window = CreateWindowExW(exStyle, className, WideFromText(caption, ProgramCodePage).c_str(),
                                  style | WS_CHILD | WS_VISIBLE,
                                  form.Scale(bounds.Left), form.Scale(bounds.Top), form.Scale(bounds.Width),
                                  form.Scale(bounds.Height), parent.Handle(),
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextChildId())),
                                  GetModuleHandleW(nullptr), this);
    if (!window)
        ThrowLastError("CreateWindowExW");
    const bool standardClass = Window != window;
    if (standardClass)
        Bind(window);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(OwnerForm->FontHandle()), FALSE);
    if (standardClass)
        Subclass();
}

const wchar_t* TControl::RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = &TControl::WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    if (!RegisterClassExW(&windowClass))
        ThrowLastError("RegisterClassExW");
    return className;
}

void TControl::Bind(HWND window) noexcept
{
    Window = window;
    ObjectsWithWindows().insert(this);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void TControl::Detach() noexcept
{
    if (!Window)
        return;
    if (ClassProcedure) {
        SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ClassProcedure));
        ClassProcedure = nullptr;
    }
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    Window = nullptr;
}

void TControl::DestroyHandle() noexcept
{
    // The window may be gone already with its parent; then its user data went with it.
    HWND window = Window;
    if (!window || FromHandle(window) != this) {
        Window = nullptr;
        return;
    }
    Detach();
    DestroyWindow(window);
}

void TControl::SetPixelBounds(int left, int top, int width, int height)
{
    const int dpi = Form().PixelsPerInch();
    const auto to96 = [dpi](int pixels) { return MulDiv(pixels, 96, dpi); };
    Place = {to96(left), to96(top), to96(width), to96(height)};
    MoveWindow(Window, left, top, width, height, IsWindowVisible(Window));
}

void TControl::Invalidate()
{
    if (IsWindowVisible(Window))
        InvalidateRect(Window, nullptr, TRUE);
}

void TControl::Rescale()
{
    const TForm& form = Form();
    MoveWindow(Window, form.Scale(Place.Left), form.Scale(Place.Top), form.Scale(Place.Width),
               form.Scale(Place.Height), TRUE);
    SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(Form().FontHandle()), TRUE);
}

bool TControl::Enabled() const
{
    return IsWindowEnabled(Window) != FALSE;
}

void TControl::SetEnabled(bool enabled)
{
    EnableWindow(Window, enabled ? TRUE : FALSE);
}

bool TControl::Visible() const
{
    return (GetWindowLongPtrW(Window, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetVisible(bool visible)
{
    ShowWindow(Window, visible ? SW_SHOW : SW_HIDE);
}

void TControl::SetCaption(std::string_view caption)
{
    SetTextIn(caption, ProgramCodePage);
}

std::wstring TControl::WideText() const
{
    const int length = GetWindowTextLengthW(Window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(Window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

std::string TControl::TextIn(unsigned codePage) const
{
    return TextFromWide(WideText(), codePage);
}

void TControl::SetTextIn(std::string_view text, unsigned codePage)
{
    SetWindowTextW(Window, WideFromText(text, codePage).c_str());
}

void TControl::SetTabStop(bool tabStop)
{
    SetStyleBit(WS_TABSTOP, tabStop);
}

void TControl::SetFocus()
{
    ::SetFocus(Window);
}

void TControl::SetStyleBit(DWORD bit, bool on)
{
    const LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
    const LONG_PTR changed = on ? (style | static_cast<LONG_PTR>(bit)) : (style & ~static_cast<LONG_PTR>(bit));
    if (changed != style)
        SetWindowLongPtrW(Window, GWL_STYLE, changed);
}

void TControl::NotifyAccessible(DWORD event) const
{
    NotifyWinEvent(event, Window, OBJID_CLIENT, CHILDID_SELF);
}

void TControl::Subclass()
{
    ClassProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControl::WindowProcedure)));
}

LRESULT TControl::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefaultMessage(message, wParam, lParam);
}

LRESULT TControl::DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ClassProcedure)
        return CallWindowProcW(ClassProcedure, Window, message, wParam, lParam);
    return DefWindowProcW(Window, message, wParam, lParam);
}

LRESULT CALLBACK TControl::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept
{
    TControl* control = nullptr;
    if (message == WM_NCCREATE) {
        // Only the library's own classes get here this early, and each of their windows
        // is made with its object as the creation parameter.
        control = static_cast<TControl*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (control)
            control->Bind(window);
    } else {
        control = FromHandle(window);
    }
    if (!control)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The window's last message: it goes back to its class, and the object lets go of it.
        const WNDPROC original = control->ClassProcedure;
        control->Detach();
        return original ? CallWindowProcW(original, window, message, wParam, lParam)
                        : DefWindowProcW(window, message, wParam, lParam);
    }
    try {
        return control->WindowMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        Application.ShowException(error);
        return control->DefaultMessage(message, wParam, lParam);
    }
}

LRESULT TControl::WindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every window answers a screen reader with an object of its own.
    if (message == WM_GETOBJECT) {
        if (const LRESULT reply = AccessibleObjectReply(Window, wParam, lParam))
            return reply;
    }
    return ControlMessage(message, wParam, lParam);
}

void TClickControl::Click()
{
    if (Enabled() && OnClick)
        Application.HandleEvent(OnClick);
}

HBRUSH TControl::ColorReply(HDC dc, TColor text, TColor background, TLetterBackground letters, HBRUSH ownBrush)
{
    SetTextColor(dc, ColorToRGB(text));
    if (letters == lbTransparent)
        SetBkMode(dc, TRANSPARENT);
    else
        SetBkColor(dc, ColorToRGB(background));
    return background & clSystemColor ? SystemColorBrush(background) : ownBrush;
}

bool TControl::ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
        if (TControl* control = FromHandle(reinterpret_cast<HWND>(lParam))) {
            control->Command(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_HSCROLL:
        if (TControl* control = FromHandle(reinterpret_cast<HWND>(lParam))) {
            control->Scroll(LOWORD(wParam), HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (TControl* control = FromHandle(reinterpret_cast<HWND>(lParam))) {
            if (HBRUSH brush = control->ControlColor(reinterpret_cast<HDC>(wParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        }
        return false;
    case WM_SETCURSOR:
        if (TControl* control = FromHandle(reinterpret_cast<HWND>(wParam))) {
            if (LOWORD(lParam) == HTCLIENT && control->SetCursorShape()) {
                result = TRUE;
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}
