// One window class for every form, its messages through the library's window
// procedure; child notifications go back to the controls.
#include "winlib/window/form.h"

#include "winlib/window/application.h"
#include "winlib/window/font.h"
#include "winlib/window/last_error.h"

#include <utility>

namespace {

constexpr const wchar_t* FormClassName = L"VarneloForm";

BOOL CALLBACK RescaleControl(HWND child, LPARAM) noexcept
{
    if (TControl* control = TControl::FromHandle(child))
        control->Rescale();
    return TRUE;
}

BOOL CALLBACK FitControl(HWND child, LPARAM) noexcept
{
    if (TControl* control = TControl::FromHandle(child))
        control->FitToNeighbours();
    return TRUE;
}

// The system tells only top-level windows of a change of its colours; the controls,
// some of which keep brushes of their own, hear it from their form.
BOOL CALLBACK TellOfColorChange(HWND child, LPARAM) noexcept
{
    SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

DWORD FormStyle(TFormBorderStyle border)
{
    const DWORD common = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
    return border == bsSingle ? common | WS_SYSMENU | WS_MINIMIZEBOX : common;
}

DWORD FormExStyle(TFormBorderStyle border)
{
    return border == bsDialog ? WS_EX_DLGMODALFRAME : 0;
}

// The window's size for a client area of this size, as the system estimates its frame.
SIZE OuterSize(TFormBorderStyle border, int clientWidth, int clientHeight)
{
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, FormStyle(border), FALSE, FormExStyle(border));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

TForm::TForm(TFormBorderStyle borderStyle) : TControl(*this), Border(borderStyle)
{
    CreateFormWindow();
}

TForm::TForm(TFormBorderStyle borderStyle, int clientWidth, int clientHeight)
    : TControl(*this), Border(borderStyle), ClientSize{0, 0, clientWidth, clientHeight}
{
    CreateFormWindow();
}

TForm::TForm(TFormBorderStyle borderStyle, TMadeWhenShown) : TControl(*this), Border(borderStyle) {}

void TForm::CreateFormWindow()
{
    static const wchar_t* const className =
        RegisterWindowClass(FormClassName, 0, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The owner is the main form as it is when the window is made.
    HWND owner = Application.MainForm() && Application.MainForm() != this ? Application.MainForm()->Handle()
                                                                           : nullptr;
    const DWORD style = FormStyle(Border) | (EnabledBeforeWindow ? 0 : WS_DISABLED);
    // Under Wine each move of a top-level window is a round trip to the display, so a
    // size known already is given at once, at the system's dpi and centred where the
    // form will first show.
    int left = CW_USEDEFAULT, top = CW_USEDEFAULT, width = CW_USEDEFAULT, height = CW_USEDEFAULT;
    if (ClientSize.Width > 0 && ClientSize.Height > 0) {
        const SIZE outer =
            OuterSize(Border, DpiScale(ClientSize.Width, SystemDpi()), DpiScale(ClientSize.Height, SystemDpi()));
        width = outer.cx;
        height = outer.cy;
        const POINT origin = CentredOrigin(width, height);
        left = origin.x;
        top = origin.y;
    }
    HWND window = CreateWindowExW(FormExStyle(Border), className, L"", style, left, top, width, height, owner,
                                  nullptr, GetModuleHandleW(nullptr), static_cast<TControl*>(this));
    if (!window)
        ThrowLastError("CreateWindowExW");
    // The window's dpi is known only once it exists; the font and icons are made for it.
    Dpi = WindowDpi(window);
    OwnFont = MakeFont(false, false);
    LoadIcons();
    if (ClientSize.Width > 0 && ClientSize.Height > 0) {
        RECT client{};
        GetClientRect(window, &client);
        if (client.right != Scale(ClientSize.Width) || client.bottom != Scale(ClientSize.Height))
            ApplyClientSize();
    }
}

void TForm::HandleNeeded()
{
    if (HandleAllocated())
        return;
    try {
        CreateFormWindow();
        CreateContents();
    } catch (...) {
        // Half a window is never shown: the next attempt starts again from nothing.
        DestroyHandle();
        throw;
    }
}

// The window goes with TControl's destructor, let go of first, as every control's does:
// the messages of its end reach no half-destroyed form.
TForm::~TForm()
{
    Application.FormDestroyed(*this);
    // The icons go with the members, before the window: it is to show none by then.
    if (HWND window = Handle()) {
        SendMessageW(window, WM_SETICON, ICON_BIG, 0);
        SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
    }
}

bool TForm::IsForm(HWND window) noexcept
{
    wchar_t name[32];
    return window && GetClassNameW(window, name, 32) > 0 && lstrcmpW(name, FormClassName) == 0;
}

TOwnedFont TForm::MakeFont(bool bold, bool underline) const
{
    // The program's font, its height taken at 96 dpi.
    TFont font(Dpi);
    font.Height = Scale(font.Height);
    font.Style.Bold = bold;
    font.Style.Underline = underline;
    TOwnedFont handle = MakeFontHandle(font);
    if (!handle.Get())
        ThrowLastError("CreateFontIndirectA");
    return handle;
}

void TForm::SetClientSize(int width, int height)
{
    ClientSize = {0, 0, width, height};
    ApplyClientSize();
}

void TForm::ApplyClientSize()
{
    const int width = Scale(ClientSize.Width);
    const int height = Scale(ClientSize.Height);
    const SIZE outer = OuterSize(Border, width, height);
    int outerWidth = outer.cx;
    int outerHeight = outer.cy;
    SetOuterSize(outerWidth, outerHeight);
    // The frame the system really draws may differ from its own estimate.
    RECT client{};
    GetClientRect(Handle(), &client);
    if (client.right != width || client.bottom != height) {
        outerWidth += width - client.right;
        outerHeight += height - client.bottom;
        SetOuterSize(outerWidth, outerHeight);
    }
}

POINT TForm::CentredOrigin(int outerWidth, int outerHeight)
{
    return {(GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2, (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2};
}

void TForm::SetOuterSize(int outerWidth, int outerHeight)
{
    // Until it is first shown the form is centred, where it will show, in the same
    // move that sizes it.
    if (ShownBefore) {
        SetWindowPos(Handle(), nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    const POINT origin = CentredOrigin(outerWidth, outerHeight);
    SetWindowPos(Handle(), nullptr, origin.x, origin.y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::ChangeDpi(int dpi)
{
    Dpi = dpi;
    // The old font is freed only when no control uses it any more.
    const TOwnedFont oldFont = std::exchange(OwnFont, MakeFont(false, false));
    // Every control of the form, those inside group boxes included; those that fit
    // themselves to their neighbours once every neighbour is in its new place.
    EnumChildWindows(Handle(), RescaleControl, 0);
    EnumChildWindows(Handle(), FitControl, 0);
    LoadIcons();
}

void TForm::DpiChanged(int dpi, const RECT& suggested)
{
    if (dpi != Dpi)
        ChangeDpi(dpi);
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The colours are worked out as the windows are painted: a new scheme or a change of
// the high-contrast setting shows once everything is painted again.
void TForm::RepaintAll()
{
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TForm::SetIcon(int resourceId)
{
    IconId = resourceId;
    LoadIcons();
}

// Loaded for the form alone, not shared: the system keeps shared icons for the standard
// sizes, and a load at another dpi may be handed the size loaded first.
void TForm::LoadIcons()
{
    if (IconId == 0 || !HandleAllocated())
        return;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    auto load = [&](int widthMetric, int heightMetric) {
        return TOwnedIcon(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconId), IMAGE_ICON,
                                                        SystemMetricForDpi(widthMetric, Dpi),
                                                        SystemMetricForDpi(heightMetric, Dpi), LR_DEFAULTCOLOR)));
    };
    TOwnedIcon bigIcon = load(SM_CXICON, SM_CYICON);
    TOwnedIcon smallIcon = load(SM_CXSMICON, SM_CYSMICON);
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
    // The icons of the old dpi are freed once the window holds the new ones.
    BigIcon = std::move(bigIcon);
    SmallIcon = std::move(smallIcon);
}

bool TForm::Visible() const
{
    return HandleAllocated() && TControl::Visible();
}

void TForm::SetVisible(bool visible)
{
    if (!visible && !HandleAllocated())
        return;
    HandleNeeded();
    // A hidden form hears of no change of dpi: it may be on a screen of another dpi now.
    if (const int dpi = WindowDpi(Handle()); visible && dpi != Dpi) {
        ChangeDpi(dpi);
        ApplyClientSize();
    }
    if (visible && !ShownBefore) {
        // Each control made since a neighbour beside it is in its place now.
        EnumChildWindows(Handle(), FitControl, 0);
        // A form given no size of its own, or moved while hidden, is centred now.
        RECT frame{};
        GetWindowRect(Handle(), &frame);
        const int outerWidth = frame.right - frame.left;
        const int outerHeight = frame.bottom - frame.top;
        const POINT origin = CentredOrigin(outerWidth, outerHeight);
        if (origin.x != frame.left || origin.y != frame.top)
            SetOuterSize(outerWidth, outerHeight);
        ShownBefore = true;
    }
    ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
}

bool TForm::Enabled() const
{
    return HandleAllocated() ? TControl::Enabled() : EnabledBeforeWindow;
}

void TForm::SetEnabled(bool enabled)
{
    if (!HandleAllocated()) {
        EnabledBeforeWindow = enabled;
        return;
    }
    TControl::SetEnabled(enabled);
    if (!enabled || !IsWindowVisible(Handle()))
        return;
    HWND active = GetActiveWindow();
    if (active == Handle()) {
        // Activated while disabled, it could not give the focus to a control then.
        HWND focus = GetFocus();
        if (!focus || !IsChild(Handle(), focus))
            RestoreFocus();
    } else if (!active || !IsWindowEnabled(active) || !IsWindowVisible(active)) {
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
    }
}

void TForm::HandleCloseRequest()
{
    if (OnCloseRequest) {
        Application.HandleEvent(OnCloseRequest);
        return;
    }
    Hide();
    if (Application.MainForm() == this)
        Application.Terminate();
}

void TForm::MoveFocus(WPARAM wParam, LPARAM lParam)
{
    HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0 ? TRUE : FALSE);
    if (!target)
        return;
    ::SetFocus(target);
    if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(target, EM_SETSEL, 0, -1);
}

// The form itself takes no keys: the focus goes to the control that last had it, or
// to the first control in tab order.
void TForm::RestoreFocus()
{
    HWND last = FocusWhenInactive;
    if (last && IsWindow(last) && IsChild(Handle(), last) && IsWindowVisible(last) && IsWindowEnabled(last)) {
        ::SetFocus(last);
        return;
    }
    if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE))
        ::SetFocus(first);
}

// A screen reader's request, done as a click is: not while the form is disabled.
void TForm::DoControlDefaultAction(HWND window)
{
    TControl* control = FromHandle(window);
    if (control && control != this && IsChild(Handle(), window) && IsWindowEnabled(Handle()))
        Application.HandleEvent([control] { control->DoDefaultAction(); });
}

void TForm::PassEnterToFocus()
{
    HWND focus = GetFocus();
    if (!focus || !IsChild(Handle(), focus))
        return;
    if (TControl* control = FromHandle(focus))
        control->EnterPressed();
}

// With no default button the dialog manager sends IDOK for Enter and IDCANCEL for
// Escape: Enter goes to the focused control, Escape nowhere. True when it was one of them.
bool TForm::DialogManagerCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0)
        return false;
    if (LOWORD(wParam) == IDOK) {
        PassEnterToFocus();
        return true;
    }
    return LOWORD(wParam) == IDCANCEL;
}

// The focus leaves with the activation and comes back with it, unless minimised.
void TForm::Activated(WPARAM wParam)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus))
            FocusWhenInactive = focus;
        return;
    }
    if (HIWORD(wParam) == 0)
        RestoreFocus();
}

void TForm::SystemColorsChanged()
{
    EnumChildWindows(Handle(), TellOfColorChange, 0);
    RepaintAll();
}

LRESULT TForm::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (DialogManagerCommand(wParam, lParam))
            return 0;
        break;
    case WM_CLOSE:
        HandleCloseRequest();
        return 0;
    case WM_NEXTDLGCTL:
        MoveFocus(wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        Activated(wParam);
        return 0;
    case WM_SETFOCUS:
        RestoreFocus();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(OwnFont.Get());
    case WM_SYSCOLORCHANGE:
        SystemColorsChanged();
        return 0;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETHIGHCONTRAST)
            RepaintAll();
        break;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case DefaultActionMessage:
        DoControlDefaultAction(reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        break;
    }
    LRESULT result = 0;
    if (ReflectNotification(message, wParam, lParam, result))
        return result;
    return DefWindowProcW(Handle(), message, wParam, lParam);
}
