// Labels are static controls that notify their parent of clicks; the parent's colour
// shows through and the label's own font carries bold and underline.
#include "winlib/window/label.h"

#include "platform/code_page.h"
#include "winlib/window/form.h"
#include "winlib/window/high_contrast.h"

#include <algorithm>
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

// The box of the pixels the text really inks, drawn at (0, 0) in this font: letters
// may reach past the text's cell (the "a" at its very left), and the descenders and
// the underline to its last row. Drawn black on white on a bitmap with room round the
// cell; empty when nothing is inked.
RECT InkBounds(const std::wstring& text, HFONT font, const RECT& cell)
{
    const int room = cell.bottom;
    const int width = cell.right + 2 * room;
    const int height = cell.bottom + 2 * room;
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits)
        return cell;
    HDC dc = MeasuringDc();
    HGDIOBJ previousBitmap = SelectObject(dc, bitmap);
    HGDIOBJ previousFont = SelectObject(dc, font);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    RECT place{room, room, room + cell.right, room + cell.bottom};
    DrawTextW(dc, text.c_str(), -1, &place, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    GdiFlush();
    RECT ink{width, height, 0, 0};
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF) {
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                       std::max<LONG>(ink.bottom, y + 1)};
            }
        }
    }
    SelectObject(dc, previousFont);
    SelectObject(dc, previousBitmap);
    DeleteObject(bitmap);
    if (ink.right <= ink.left)
        return {0, 0, 0, 0};
    OffsetRect(&ink, -room, -room);
    return ink;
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
    FitToText();
    Invalidate();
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
    DrawFocusRect(dc, &FocusPlace);
}

// A link draws its own text, at its place inside the room for the focus rectangle, in
// the colours its parent gives a static control.
void TLabel::DrawLink(HDC dc)
{
    RECT client{};
    GetClientRect(Handle(), &client);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(Handle()), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(Handle())));
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!Enabled())
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ previous = SelectObject(dc, ShownFont());
    const std::wstring text = WideText();
    RECT place = client;
    OffsetRect(&place, TextOrigin.x, TextOrigin.y);
    DrawTextW(dc, text.c_str(), -1, &place, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    SelectObject(dc, previous);
    DrawFocus(dc);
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

HFONT TLabel::ShownFont() const
{
    return OwnFont.Get() ? OwnFont.Get() : Form().FontHandle();
}

// The text's cell keeps its anchored edge; a link's window reaches past the cell where
// the focus rectangle, one pixel clear of the inked pixels, needs it.
void TLabel::FitToText()
{
    const std::wstring text = WideText();
    HDC dc = MeasuringDc();
    HGDIOBJ previous = SelectObject(dc, ShownFont());
    RECT extent{0, 0, 0, 0};
    DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, previous);
    const RECT cell{0, 0, text.empty() ? 0 : extent.right, extent.bottom};

    RECT window = cell;
    FocusPlace = cell;
    if (IsLink() && !text.empty()) {
        FocusPlace = InkBounds(text, ShownFont(), cell);
        const int gap = 1;
        InflateRect(&FocusPlace, GetSystemMetrics(SM_CXFOCUSBORDER) + gap, GetSystemMetrics(SM_CYFOCUSBORDER) + gap);
        UnionRect(&window, &cell, &FocusPlace);
    }
    TextOrigin = {-window.left, -window.top};
    OffsetRect(&FocusPlace, TextOrigin.x, TextOrigin.y);

    const TForm& form = Form();
    const int cellLeft =
        TextAlignment == taRightJustify ? form.Scale(AnchorRight) - cell.right : form.Scale(AnchorLeft);
    SetPixelBounds(cellLeft + window.left, form.Scale(AnchorTop) + window.top, window.right - window.left,
                   window.bottom - window.top);
}

LRESULT TLabel::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (const std::optional<LRESULT> result = MouseMessage(message, lParam))
        return *result;
    if (const std::optional<LRESULT> result = KeyMessage(message, wParam, lParam))
        return *result;
    if (const std::optional<LRESULT> result = PaintMessage(message, wParam, lParam))
        return *result;
    return DefaultMessage(message, wParam, lParam);
}

std::optional<LRESULT> TLabel::MouseMessage(UINT message, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Pressed = true;
        SetCapture(Handle());
        return 0;
    case WM_LBUTTONUP:
        Released({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CAPTURECHANGED:
        Pressed = false;
        return 0;
    default:
        return std::nullopt;
    }
}

void TLabel::Released(POINT point)
{
    const bool wasPressed = Pressed && GetCapture() == Handle();
    ReleaseCapture();
    RECT client{};
    GetClientRect(Handle(), &client);
    if (wasPressed && PtInRect(&client, point))
        Click();
}

std::optional<LRESULT> TLabel::KeyMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE: {
        // A link takes Enter and Space from the dialog manager, as the system's link does.
        LRESULT code = DefaultMessage(message, wParam, lParam);
        const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
        if (keyMessage && keyMessage->message == WM_KEYDOWN && KeyOpensLink(keyMessage->wParam))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (!KeyOpensLink(wParam))
            return std::nullopt;
        Click();
        return 0;
    default:
        return std::nullopt;
    }
}

std::optional<LRESULT> TLabel::PaintMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsLink())
        return std::nullopt;
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_UPDATEUISTATE:
        Invalidate();
        return DefaultMessage(message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(Handle(), &paint);
        DrawLink(dc);
        EndPaint(Handle(), &paint);
        return 0;
    }
    case WM_PRINTCLIENT:
        DrawLink(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return std::nullopt;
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
