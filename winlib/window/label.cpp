// Labels are static controls that notify their parent of clicks; the parent's colour
// shows through and the label's own font carries bold and underline.
#include "winlib/window/label.h"

#include "platform/code_page.h"
#include "winlib/window/form.h"
#include "winlib/window/high_contrast.h"

#include <string>
#include <windowsx.h>

namespace {

// Texts are measured on one memory DC of the screen, kept for the program's life,
// rather than on a DC of each label's window, which under Wine is a request to the
// window server for every measurement.
HDC MeasuringDc()
{
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

}  // namespace

void TLabel::Create(TControl& parent, const TBounds& bounds, std::string_view caption)
{
    // SS_NOTIFY makes the label take the mouse; its own click notice, sent on the
    // press, is not used.
    CreateChild(parent, L"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0, bounds, caption);
    AnchorLeft = bounds.Left;
    AnchorRight = bounds.Left + bounds.Width;
    AnchorTop = bounds.Top;
    FitToText();
}

void TLabel::Rescale()
{
    ApplyFont();
}

void TLabel::SetCaption(std::string_view caption)
{
    TControl::SetCaption(caption);
    FitToText();
    Invalidate();
    NotifyAccessible(EVENT_OBJECT_NAMECHANGE);
}

void TLabel::SetLink(std::string_view address)
{
    LinkAddress = address;
    SetTabStop(true);
}

TAccessibleFacts TLabel::AccessibleFacts() const
{
    if (!IsLink())
        return {.Role = arStaticText, .Focusable = false, .ReadOnly = true};
    return {.Role = arLink,
            .Linked = true,
            .Value = WideFromText(LinkAddress, ProgramCodePage),
            .DefaultAction = FollowActionName};
}

// The system's dotted rectangle round the text, unless the window is told to hide
// focus rectangles until the keyboard is used.
void TLabel::DrawFocus(HDC dc) const
{
    if (GetFocus() != Handle() || (SendMessageW(Handle(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS))
        return;
    RECT client{};
    GetClientRect(Handle(), &client);
    DrawFocusRect(dc, &client);
}

void TLabel::SetAlignment(TAlignment alignment)
{
    TextAlignment = alignment;
    SetStyleBit(SS_RIGHT, alignment == taRightJustify);
    FitToText();
    Invalidate();
}

void TLabel::SetBold(bool bold)
{
    Bold = bold;
    ApplyFont();
}

void TLabel::SetUnderline(bool underline)
{
    Underline = underline;
    ApplyFont();
}

void TLabel::SetFontColor(TColor color)
{
    TextColor = color;
    Invalidate();
}

void TLabel::ApplyFont()
{
    if (Bold || Underline) {
        TOwnedFont font = Form().MakeFont(Bold, Underline);
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), IsWindowVisible(Handle()));
        OwnFont = std::move(font);
    } else {
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Form().FontHandle()), IsWindowVisible(Handle()));
        OwnFont.Reset();
    }
    FitToText();
}

void TLabel::FitToText()
{
    const std::wstring text = WideText();
    HDC dc = MeasuringDc();
    HGDIOBJ previous = SelectObject(dc, OwnFont.Get() ? OwnFont.Get() : Form().FontHandle());
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);

    const TForm& form = Form();
    const int width = text.empty() ? 0 : extent.right;
    const int left = TextAlignment == taRightJustify ? form.Scale(AnchorRight) - width : form.Scale(AnchorLeft);
    SetPixelBounds(left, form.Scale(AnchorTop), width, extent.bottom);
}

LRESULT TLabel::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Pressed = true;
        SetCapture(Handle());
        return 0;
    case WM_LBUTTONUP: {
        const bool wasPressed = Pressed && GetCapture() == Handle();
        ReleaseCapture();
        RECT client{};
        GetClientRect(Handle(), &client);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (wasPressed && PtInRect(&client, point))
            Click();
        return 0;
    }
    case WM_CAPTURECHANGED:
        Pressed = false;
        return 0;
    case WM_GETDLGCODE: {
        // A link takes Enter and Space from the dialog manager, as the system's link does.
        LRESULT code = DefaultMessage(message, wParam, lParam);
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        if (keyMessage && keyMessage->message == WM_KEYDOWN && KeyOpensLink(keyMessage->wParam))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (KeyOpensLink(wParam)) {
            Click();
            return 0;
        }
        return DefaultMessage(message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
        if (IsLink())
            Invalidate();
        return DefaultMessage(message, wParam, lParam);
    case WM_PAINT:
        if (IsLink()) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(Handle(), &paint);
            DefaultMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
            DrawFocus(dc);
            EndPaint(Handle(), &paint);
            return 0;
        }
        return DefaultMessage(message, wParam, lParam);
    case WM_PRINTCLIENT: {
        const LRESULT result = DefaultMessage(message, wParam, lParam);
        if (IsLink())
            DrawFocus(reinterpret_cast<HDC>(wParam));
        return result;
    }
    default:
        return DefaultMessage(message, wParam, lParam);
    }
}

HBRUSH TLabel::ControlColor(HDC dc)
{
    const TColor background = Form().Color();
    return ColorReply(dc, ShownTextColor(IsLink() ? tkLink : tkLabel, TextColor, background), background,
                      lbTransparent);
}

bool TLabel::SetCursorShape()
{
    if (Cursor != crHandPoint)
        return false;
    ::SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND)));
    return true;
}
