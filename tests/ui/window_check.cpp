// The comparison of a window table with the real windows. Everything is read back
// from the system: class names, style bits, rectangles mapped into the parent, window
// texts, WM_GETFONT, the WM_CTLCOLOR* replies a control gets while it draws itself,
// the cursor WM_SETCURSOR sets, SBM_GETSCROLLINFO and the positions that scroll
// codes lead to, BM_GETCHECK and the z-order of the parent's children.
#include "tests/ui/window_check.h"
#include "tests/ui/icon_images.h"

#include "winlib/window/high_contrast.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// A text as a message shows it: quoted, line ends visible.
std::string Quoted(const std::wstring& text)
{
    // Only CR and LF are replaced, so quotes and backslashes inside the text come out as they are:
    // the characters a, CR, LF, b are shown as "a\r\nb".
    std::string shown = "\"";
    for (char c : Utf8(text)) {
        // The text is walked byte by byte. In UTF-8 no byte of a multi-byte character equals CR or
        // LF, so letters beyond ASCII pass through whole.
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else
            shown += c;
    }
    return shown + "\"";
}

// A colour with the clSystemColor flag holds a system colour index in its low byte; without the
// flag it already is the RGB value. With index 5 the result is GetSysColor(5), read anew at each
// call, so it follows the user's present colour scheme.
COLORREF Rgb(TColor color)
{
    return (color & clSystemColor) ? GetSysColor(static_cast<int>(color & 0xFFu)) : color;
}

// The lookup goes by the table's value, not by the RGB it resolves to, so clWindow and clWhite
// keep their own names even where both are white on screen. A colour without a name gives an empty
// string, which the callers test for.
std::string ColorName(TColor color)
{
    static const std::map<TColor, const char*> names = {
        {clMenu, "clMenu"},   {clWindow, "clWindow"}, {clWindowText, "clWindowText"}, {clBtnFace, "clBtnFace"},
        {clBlack, "clBlack"}, {clBlue, "clBlue"},     {clWhite, "clWhite"},
    };
    const auto found = names.find(color);
    return found != names.end() ? found->second : "";
}

std::string Expected(TColor color)
{
    const std::string name = ColorName(color);
    return RgbText(Rgb(color)) + (name.empty() ? "" : " (" + name + ")");
}

// The system colour whose own brush this is, or -1.
int SystemBrushIndex(HBRUSH brush)
{
    for (int index = 0; index <= COLOR_MENUBAR; ++index) {
        // GetSysColorBrush hands out one shared brush per index, so comparing handles is enough to
        // recognise it. The test for a null brush keeps a null argument from matching an index for
        // which the system has no brush.
        if (brush && GetSysColorBrush(index) == brush)
            return index;
    }
    return -1;
}

// A brush against the expected colour: the same colour, and when the expected one is
// a system colour and the brush is a system brush, that colour's own brush (two
// system colours may happen to have the same value).
bool BrushIs(HBRUSH brush, TColor expected)
{
    LOGBRUSH described{};
    if (!brush || !GetObjectW(brush, sizeof described, &described) || described.lbColor != Rgb(expected))
        return false;
    const int index = SystemBrushIndex(brush);
    // The colour already agrees here. A plain RGB expectation needs no more, and neither does a
    // brush the program made itself (index -1). A system brush must have the very index: brush 4
    // where system colour 15 is expected fails, even if both are the same grey today.
    return !(expected & clSystemColor) || index < 0 || index == static_cast<int>(expected & 0xFFu);
}

std::string BrushText(HBRUSH brush)
{
    LOGBRUSH described{};
    if (!brush || !GetObjectW(brush, sizeof described, &described))
        return "no brush";
    std::string text = "a brush of " + RgbText(described.lbColor);
    if (const int index = SystemBrushIndex(brush); index >= 0) {
        // The index gets the flag back so that it can be looked up as a table colour; an index
        // without a name is shown as its number.
        const std::string name = ColorName(clSystemColor | static_cast<TColor>(index));
        text += " (system colour " + (name.empty() ? std::to_string(index) : name) + ")";
    }
    return text;
}

// ---- what a control gets from its parent while it draws ----

struct TColorReply {
    // While this is false the other fields hold only their defaults and say nothing about the
    // control.
    bool Seen = false;
    COLORREF Text = 0;
    COLORREF Back = 0;
    // Decides whether Back counts: GDI fills behind letters with the background colour only in
    // OPAQUE mode.
    int BackMode = 0;
    // The handle the parent returned. It is only looked at here, never deleted, since it belongs
    // to the parent or to the system.
    HBRUSH Brush = nullptr;
};

// A hook procedure gets no argument of the caller's own, so ColorReplyFor passes the control and
// the place for the reply through these two variables. ColorReplySeen is set only while that
// function waits for the control to draw, and with one pair of variables only one such call can be
// under way.
HWND ColorReplyControl = nullptr;
TColorReply* ColorReplySeen = nullptr;

// This kind of hook runs after the window procedure has returned, so both the returned brush and
// the colours the parent set in the device context can be read. With a hook that runs before the
// message, neither would be there yet.
LRESULT CALLBACK WatchColorReplies(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // The WM_CTLCOLOR* messages have consecutive numbers from WM_CTLCOLORMSGBOX to
    // WM_CTLCOLORSTATIC. The whole range is taken because the message does not follow from the
    // class: a read-only edit sends WM_CTLCOLORSTATIC, not WM_CTLCOLOREDIT. lParam is the asking
    // control, which leaves out the requests of other controls.
    if (code == HC_ACTION && ColorReplySeen && sent->message >= WM_CTLCOLORMSGBOX &&
        sent->message <= WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(sent->lParam) == ColorReplyControl) {
        // The context is read at once, while the control is still drawing with it. Each further
        // request overwrites the one before, so the last reply stays.
        const auto dc = reinterpret_cast<HDC>(sent->wParam);
        *ColorReplySeen = {true, GetTextColor(dc), GetBkColor(dc), GetBkMode(dc),
                           reinterpret_cast<HBRUSH>(sent->lResult)};
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A 32-bit picture of the control's client area as the control draws it.
class TPicture {
public:
    explicit TPicture(HWND control)
    {
        RECT area{};
        GetClientRect(control, &area);
        // A control with an empty client area still gets a picture of one pixel, because a bitmap
        // without width or height cannot be created.
        Width = std::max<int>(area.right, 1);
        Height = std::max<int>(area.bottom, 1);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = Width;
        info.bmiHeader.biHeight = -Height;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        Dc = CreateCompatibleDC(nullptr);
        // At 32 bits a pixel the rows have no padding, so Bits points to Width * Height pixels in
        // one run, which is how Pixels() walks them.
        Bitmap = CreateDIBSection(Dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&Bits), nullptr, 0);
        Previous = SelectObject(Dc, Bitmap);
    }
    ~TPicture()
    {
        // A bitmap cannot be deleted while it is selected into a device context, so the one that
        // was there before goes back first.
        SelectObject(Dc, Previous);
        DeleteObject(Bitmap);
        DeleteDC(Dc);
    }
    // The object owns its device context and bitmap; a copy would delete both a second time.
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    HDC Dc;
    TWindowPixels Pixels() const
    {
        // GDI may hold back drawing calls in a batch. Reading the bitmap's memory directly needs
        // them carried out first, or the last strokes could be missing.
        GdiFlush();
        TWindowPixels pixels{Width, Height, {}};
        pixels.Pixels.reserve(static_cast<std::size_t>(Width * Height));
        // The bitmap stores a pixel as 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the bytes
        // change places: 0x00FF8000 becomes 0x000080FF, red 255 and green 128 in both.
        for (const DWORD* pixel = Bits; pixel != Bits + Width * Height; ++pixel)
            pixels.Pixels.push_back(RGB((*pixel >> 16) & 0xFF, (*pixel >> 8) & 0xFF, *pixel & 0xFF));
        return pixels;
    }

private:
    int Width;
    int Height;
    HBITMAP Bitmap;
    HGDIOBJ Previous;
    // This memory belongs to Bitmap and goes with it, so it is not freed on its own.
    DWORD* Bits = nullptr;
};

// The last colour reply the control got from its parent while drawing itself.
TColorReply ColorReplyFor(HWND control)
{
    TColorReply reply;
    TPicture picture(control);
    ColorReplyControl = control;
    ColorReplySeen = &reply;
    // The hook covers the calling thread only, so the control and its parent must have been
    // created on the thread that runs the check. The two variables are set before it, since it may
    // be called from the moment it is installed.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, WatchColorReplies, nullptr, GetCurrentThreadId());
    // Asks the control to draw into the memory picture, so nothing has to be repainted on the
    // screen. SendMessageW returns when the drawing is over, so the hook can be removed right
    // after it.
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc), PRF_CLIENT | PRF_ERASEBKGND);
    UnhookWindowsHookEx(hook);
    // The pointer refers to a local variable of this function and must not outlive the call.
    ColorReplySeen = nullptr;
    return reply;
}

// ---- one row ----

// The differences of one row: each call starts a line, which is added to the list
// with the row's name when the next starts or the check ends.
class TRowCheck {
public:
    // The list is kept by reference and must live longer than this object, whose destructor still
    // writes to it.
    TRowCheck(std::string name, std::vector<std::string>& differences)
        : Name(std::move(name)), Differences(differences)
    {
    }
    ~TRowCheck() { Flush(); }
    TRowCheck(const TRowCheck&) = delete;
    TRowCheck& operator=(const TRowCheck&) = delete;

    // The stream is good until the next call, which ends this line and starts another. An
    // expression streamed into a line must therefore not call differ() itself. For a row named
    // "Main.Ok", differ() << "hidden" ends up as "Main.Ok: hidden".
    std::ostream& operator()()
    {
        Flush();
        Line = std::make_unique<std::ostringstream>();
        return *Line;
    }

private:
    void Flush()
    {
        // Without a started line nothing is added, so a row that agrees with the table leaves no
        // trace in the list.
        if (Line)
            Differences.push_back(Name + ": " + Line->str());
        Line.reset();
    }

    std::string Name;
    std::vector<std::string>& Differences;
    std::unique_ptr<std::ostringstream> Line;
};

struct TKindTraits {
    const wchar_t* ClassName;
    const char* Described;
};

// The class alone does not settle the kind: "Button" stands for three kinds and "Edit" for two.
// KindFaults tells those apart by their style bits.
TKindTraits TraitsOf(TKind kind)
{
    switch (kind) {
    case TKind::Label:
        return {L"Static", "static text"};
    case TKind::ScrollBar:
        return {L"ScrollBar", "horizontal scroll bar"};
    case TKind::RadioButton:
        return {L"Button", "radio button"};
    case TKind::GroupBox:
        return {L"Button", "group box"};
    case TKind::Edit:
        return {L"Edit", "single-line edit"};
    case TKind::Memo:
        return {L"Edit", "multi-line edit"};
    case TKind::Button:
        return {L"Button", "push button"};
    case TKind::SpeedButton:
        return {L"VarneloSpeedButton", "speed button"};
    }
    // Reached only with a value outside the enumeration. No window has an empty class name, so
    // such a row is reported as having the wrong class.
    return {L"", ""};
}

// The style bits that make a window of its class the kind the row says, as a list of
// what is wrong.
std::vector<std::string> KindFaults(const TControlRow& row, DWORD style)
{
    std::vector<std::string> faults;
    auto need = [&](bool ok, const char* what) {
        if (!ok)
            faults.push_back(what);
    };
    switch (row.Kind) {
    case TKind::Label:
        // The low bits of a static's style are a number, not separate flags, and SS_LEFT is 0.
        // They have to be masked and compared as a whole, as a test for a set bit could never find
        // SS_LEFT.
        need((style & SS_TYPEMASK) == (row.Sizing == TSizing::TextFromRight ? SS_RIGHT : SS_LEFT),
             row.Sizing == TSizing::TextFromRight ? "not right-justified (SS_RIGHT)" : "not left-justified (SS_LEFT)");
        if (row.Clickable)
            need(style & SS_NOTIFY, "does not tell its parent of clicks (no SS_NOTIFY)");
        break;
    case TKind::ScrollBar:
        // SBS_HORZ is 0 as well, so a horizontal bar shows only in the absence of the other forms.
        need(!(style & (SBS_VERT | SBS_SIZEBOX | SBS_SIZEGRIP)), "not a horizontal bar (SBS_VERT or a size box)");
        break;
    case TKind::RadioButton:
        // The button type is a number too. BS_AUTORADIOBUTTON is a different one from
        // BS_RADIOBUTTON, so a button that checks itself does not pass.
        need((style & BS_TYPEMASK) == BS_RADIOBUTTON, "not a radio button (BS_RADIOBUTTON)");
        break;
    case TKind::GroupBox:
        need((style & BS_TYPEMASK) == BS_GROUPBOX, "not a group box (BS_GROUPBOX)");
        break;
    case TKind::Edit:
        need(!(style & ES_MULTILINE), "multi-line (ES_MULTILINE)");
        break;
    case TKind::Memo:
        need(style & ES_MULTILINE, "not multi-line (no ES_MULTILINE)");
        need(style & WS_VSCROLL, "no vertical scroll bar (WS_VSCROLL)");
        break;
    case TKind::Button:
        need((style & BS_TYPEMASK) == BS_PUSHBUTTON,
             (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? "a default button (BS_DEFPUSHBUTTON)"
                                                       : "not a push button (BS_PUSHBUTTON)");
        break;
    // This kind has a window class of its own, so the class name has already told it apart and no
    // style bits are compared.
    case TKind::SpeedButton:
        break;
    }
    return faults;
}

// These kinds are judged by the parent's reply to WM_CTLCOLOR*. CheckColors and TextColorsOf both
// ask here, so a kind added to the list is covered by both. Speed buttons are judged by their
// pixels instead, before this is asked.
bool TakesColorsFromParent(TKind kind)
{
    return kind == TKind::Label || kind == TKind::RadioButton || kind == TKind::GroupBox || kind == TKind::Edit ||
           kind == TKind::Memo;
}

// What a control's background is when the row does not say: edits are white,
// everything else shows the window's colour.
TColor BackgroundOf(const TControlRow& row, const TWindowRow& window)
{
    if (row.Background != NoColor)
        return row.Background;
    return row.Kind == TKind::Edit || row.Kind == TKind::Memo ? clWindow : window.Background;
}

RECT PlaceInParent(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    // The two points are the rectangle's corners, turned from screen coordinates into those of the
    // control's direct parent. With the parent's client area starting at 100, 200 on the screen, a
    // control at 110, 220 gives 10, 20. For a control inside another control that is its
    // container, not the top window.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string BoxText(int left, int top, int width, int height)
{
    std::ostringstream text;
    text << left << ", " << top << ", " << width << " x " << height;
    return text.str();
}

// What a grown control may be wider than its caption needs: the system's button keeps
// a pixel or two beyond the text for its focus rectangle.
constexpr int GrowthSlack = 3;

// Where a radio button's text starts as it draws itself: after the check circle and
// the blank columns beside it.
int TextLeftAfterCheckCircle(HWND control)
{
    const TWindowPixels picture = DrawnPixels(control);
    // The top right pixel stands for the background, as the circle is on the left and letters are
    // not expected to reach that corner.
    const COLORREF background = picture.At(picture.Width - 1, 0);
    auto blank = [&](int x) {
        for (int y = 0; y < picture.Height; ++y)
            if (picture.At(x, y) != background)
                return false;
        return true;
    };
    // Three runs over the columns: blank ones before the circle, the circle itself, blank ones
    // after it. With the circle in columns 0 to 12 and 13 to 15 blank, x stops at 0, then 13, then
    // 16. If nothing follows the circle, or nothing is drawn at all, the result is the picture's
    // full width.
    int x = 0;
    while (x < picture.Width && blank(x))
        ++x;
    while (x < picture.Width && !blank(x))
        ++x;
    while (x < picture.Width && blank(x))
        ++x;
    return x;
}

// The width a caption needs as the control draws it: its text's extent in the font the
// control answers WM_GETFONT with, for a radio button from where its text starts.
int CaptionWidthNeeded(HWND control, TKind kind)
{
    const int extent = TextExtentIn(control, WindowText(control)).cx;
    return kind == TKind::RadioButton ? TextLeftAfterCheckCircle(control) + extent : extent;
}

bool HasCaptionToFit(TKind kind)
{
    return kind == TKind::RadioButton || kind == TKind::Button || kind == TKind::GroupBox ||
           kind == TKind::SpeedButton;
}

void CheckCaptionFits(const TControlRow& row, HWND control, int dpi, TRowCheck& differ)
{
    if (!HasCaptionToFit(row.Kind))
        return;
    RECT client{};
    GetClientRect(control, &client);
    // A client area starts at 0, 0, so its right edge is its width. A radio button whose text
    // starts at 16 and is 80 wide needs 96 pixels and is reported when it has 90.
    if (const int needed = CaptionWidthNeeded(control, row.Kind); needed > client.right)
        differ() << "caption cut at " << dpi << " dpi: it needs " << needed << " pixels"
                 << (row.Kind == TKind::RadioButton ? " beside its check circle" : "") << ", the control is "
                 << client.right << " wide";
}

// A control grown beyond its scaled place, or a link with the room for its focus
// rectangle, stays inside its parent and off its siblings.
void CheckGrownPlace(HWND control, const RECT& place, TRowCheck& differ)
{
    RECT parent{};
    GetClientRect(GetParent(control), &parent);
    if (place.right > parent.right || place.bottom > parent.bottom)
        differ() << "grown out of its parent, to " << place.right << ", " << place.bottom << " in "
                 << parent.right << " x " << parent.bottom;
    // The walk starts at the topmost sibling and so meets the control itself, which is passed
    // over. Windows that only touch have no common area: a place ending at 100 beside a sibling
    // starting at 100 is accepted. A sibling counts whatever its kind and whether or not it is
    // shown.
    for (HWND sibling = GetWindow(control, GW_HWNDFIRST); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        const RECT other = PlaceInParent(sibling);
        RECT common{};
        if (sibling != control && IntersectRect(&common, &place, &other))
            differ() << "grown over " << Quoted(ClassOf(sibling)) << " " << Quoted(WindowText(sibling)) << " at "
                     << BoxText(other.left, other.top, other.right - other.left, other.bottom - other.top);
    }
}

// The most a link's window may reach past its text's cell: the focus rectangle's line
// and one pixel between it and the letters, and as much again for letters that reach
// out of the cell.
int FocusRoom()
{
    // With the usual focus border of 1 pixel this gives 2 * (1 + 1) = 4 pixels on each side, and 6
    // with a border of 2.
    return 2 * (std::max(GetSystemMetrics(SM_CXFOCUSBORDER), GetSystemMetrics(SM_CYFOCUSBORDER)) + 1);
}

// Controls with a fixed box must match their scaled bounds, except that a radio button may be
// wider. Labels sized to their text are measured instead: a plain one must fill its text's cell
// exactly, one that is a tab stop may reach a little beyond it.
void CheckPlace(const TControlRow& row, HWND control, int dpi, TRowCheck& differ)
{
    const RECT seen = PlaceInParent(control);
    const int width = seen.right - seen.left;
    const int height = seen.bottom - seen.top;
    const std::string seenText = BoxText(seen.left, seen.top, width, height);
    if (row.Sizing == TSizing::Box) {
        const TBounds& at96 = row.Place;
        const int left = Scaled(at96.Left, dpi);
        const int top = Scaled(at96.Top, dpi);
        const int scaledWidth = Scaled(at96.Width, dpi);
        // A radio button whose caption needs more than its scaled width grows to the
        // right as far as the caption needs, and no further.
        const int needed = row.Kind == TKind::RadioButton ? CaptionWidthNeeded(control, row.Kind) : 0;
        // Only a caption that does not fit the scaled width excuses a wider control. With a scaled
        // width of 100 and 110 needed, widths of 101 to 113 pass and 114 does not. A width of 105
        // passes here too, and it is CheckCaptionFits that reports the cut caption.
        const bool grownToFit = width > scaledWidth && needed > scaledWidth && width <= needed + GrowthSlack;
        if (seen.left != left || seen.top != top || (width != scaledWidth && !grownToFit) ||
            height != Scaled(at96.Height, dpi)) {
            differ() << "place " << seenText << ", expected "
                     << BoxText(left, top, scaledWidth, Scaled(at96.Height, dpi)) << " at " << dpi << " dpi";
            if (width > scaledWidth)
                differ() << "grown to " << width << " pixels wide where its caption needs " << needed;
        }
        // Growth that was accepted above is looked at as well, since a button just wide enough for
        // its caption may still cover its neighbour.
        if (width > scaledWidth)
            CheckGrownPlace(control, seen, differ);
        return;
    }
    // Sized to its text: the text's extent in the font the label really uses, its cell
    // at the row's anchored edge and top.
    const SIZE extent = TextExtentIn(control, WindowText(control));
    const int top = Scaled(row.Place.Top, dpi);
    // With the text anchored on the right, the right edge is scaled as one value and the measured
    // width taken off it. Left 200 and width 100 at 144 dpi give an edge at 450, and a text 80
    // wide starts at 370. Scaling left and width apart could be a pixel off through rounding
    // twice.
    const int left = row.Sizing == TSizing::TextFromLeft ? Scaled(row.Place.Left, dpi)
                                                          : Scaled(row.Place.Left + row.Place.Width, dpi) - extent.cx;
    const RECT cell{left, top, left + extent.cx, top + extent.cy};
    const std::string cellText = BoxText(cell.left, cell.top, extent.cx, extent.cy);
    if (!row.TabStop) {
        if (!EqualRect(&seen, &cell))
            differ() << "place " << seenText << ", expected its text's cell " << cellText << " (its "
                     << (row.Sizing == TSizing::TextFromLeft ? "left" : "right") << " edge and top as the row says) at "
                     << dpi << " dpi";
        return;
    }
    // A link's window holds its text's cell and the room round it for the focus
    // rectangle (its line, and a pixel between it and the letters), no more.
    RECT inside{};
    // The common part equals the cell only when the whole cell lies inside the window.
    IntersectRect(&inside, &seen, &cell);
    if (!EqualRect(&inside, &cell))
        differ() << "place " << seenText << " does not hold its text's cell " << cellText << " at " << dpi << " dpi";
    const int room = FocusRoom();
    // Each side is compared on its own, so room left unused on one side does not allow more on
    // another.
    if (cell.left - seen.left > room || seen.right - cell.right > room || cell.top - seen.top > room ||
        seen.bottom - cell.bottom > room)
        differ() << "place " << seenText << " reaches more than " << room << " pixels past its text's cell "
                 << cellText << " at " << dpi << " dpi";
    CheckGrownPlace(control, seen, differ);
}

void CheckFont(HWND control, const TWindowFont& expected, bool bold, bool underline, int dpi, TRowCheck& differ)
{
    const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW seen{};
    if (!font || !GetObjectW(font, sizeof seen, &seen)) {
        // The remaining comparisons are skipped, as they would only compare a LOGFONTW full of
        // zeros.
        differ() << "has no font of its own (WM_GETFONT gives none): draws in the system font";
        return;
    }
    if (lstrcmpW(seen.lfFaceName, expected.Face) != 0)
        differ() << "font face " << Quoted(seen.lfFaceName) << ", expected " << Quoted(expected.Face);
    // A negative lfHeight asks for the height of the characters, a positive one for that of the
    // whole cell, so the sign is part of the comparison. A height of 11 at 96 dpi is expected as
    // -17 at 144 dpi, 16.5 being rounded up.
    if (seen.lfHeight != -Scaled(expected.Height, dpi))
        differ() << "font height " << seen.lfHeight << ", expected " << -Scaled(expected.Height, dpi) << " ("
                 << expected.Height << " pixels at 96 dpi)";
    // The character set is a byte, which a stream would write as a character; int makes it a
    // number.
    if (seen.lfCharSet != expected.Charset)
        differ() << "font character set " << int{seen.lfCharSet} << ", expected " << int{expected.Charset};
    const LONG weight = bold ? FW_BOLD : FW_NORMAL;
    if (seen.lfWeight != weight)
        differ() << "font weight " << seen.lfWeight << ", expected " << weight << (bold ? " (bold)" : " (normal)");
    if ((seen.lfUnderline != 0) != underline)
        differ() << (underline ? "font not underlined" : "font underlined");
    if (seen.lfItalic || seen.lfStrikeOut)
        differ() << "font italic or struck out";
}

void CheckColors(const TControlRow& row, HWND control, const TWindowRow& window, TRowCheck& differ)
{
    const TColor text = row.TextColor != NoColor ? row.TextColor : window.Font.Color;
    // A speed button is judged by the picture it draws of itself: some pixels in the text colour
    // inside the face, some in the window's background, and a raised edge. The function returns
    // here, since there is no parent's reply to compare.
    if (row.Kind == TKind::SpeedButton) {
        const TWindowPixels picture = DrawnPixels(control);
        if (GlyphPixels(picture, Rgb(text)) == 0)
            differ() << "draws no glyph: no pixel of " << Expected(text) << " inside its face, clear of the edge";
        if (picture.CountOf(Rgb(window.Background)) == 0)
            differ() << "draws no pixel of the window's background " << Expected(window.Background);
        if (const std::string edge = EdgeSeen(picture); edge != "raised")
            differ() << "at rest shows " << edge << ", expected a raised button edge";
        return;
    }
    if (!TakesColorsFromParent(row.Kind))
        return;
    const TColorReply reply = ColorReplyFor(control);
    if (!reply.Seen) {
        differ() << "asked its parent for no colours (no WM_CTLCOLOR* while drawing)";
        return;
    }
    if (reply.Text != Rgb(text))
        differ() << "text colour " << RgbText(reply.Text) << ", expected " << Expected(text);
    const TColor background = BackgroundOf(row, window);
    if (!BrushIs(reply.Brush, background))
        differ() << "background " << BrushText(reply.Brush) << ", expected " << Expected(background);
    // In transparent mode the colour behind the text is not used, so any value is accepted there.
    if (reply.BackMode == OPAQUE && reply.Back != Rgb(background))
        differ() << "text background " << RgbText(reply.Back) << ", expected " << Expected(background);
}

bool ShowsHandCursor(HWND control)
{
    // The cursor is cleared first, so that a hand left from an earlier control cannot be taken for
    // this one's answer.
    HCURSOR before = SetCursor(nullptr);
    SendMessageW(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Predefined cursors are shared, and loading one again gives the same handle, so comparing
    // handles is enough.
    const bool hand = GetCursor() == LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_HAND));
    SetCursor(before);
    return hand;
}

SCROLLINFO ScrollInfoOf(HWND bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // The system refuses the structure unless its size is filled in.
    info.fMask = SIF_ALL;
    SendMessageW(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

// The position after the parent has answered this scroll code, as the bar tells it.
int PositionAfter(HWND bar, WORD code, int thumb = 0)
{
    // Sends the parent the message a bar sends when it is used. A scroll bar control does not move
    // its own thumb on a click; the parent has to set the new position, so this tests the parent's
    // handler. The thumb position travels in the high word of wParam, which has room for 16 bits.
    SendMessageW(GetParent(bar), WM_HSCROLL, MAKEWPARAM(code, thumb), reinterpret_cast<LPARAM>(bar));
    return ScrollInfoOf(bar).nPos;
}

void CheckScroll(const TScrollSettings& expected, HWND bar, TRowCheck& differ)
{
    // Read before any step is tried, because the steps below move the bar and the last one needs
    // the old position.
    const SCROLLINFO seen = ScrollInfoOf(bar);
    auto compare = [&](const char* what, int value, int wanted) {
        if (value != wanted)
            differ() << what << " " << value << ", expected " << wanted;
    };
    compare("minimum", seen.nMin, expected.Min);
    compare("maximum", seen.nMax, expected.Max);
    compare("position", seen.nPos, expected.Position);
    compare("page size", static_cast<int>(seen.nPage), expected.PageSize);

    // The steps show only in what the arrows and the shaft do: from the minimum, one
    // arrow step, then one page step; then back to where the bar was.
    const int start = PositionAfter(bar, SB_LEFT);
    const int afterLine = PositionAfter(bar, SB_LINERIGHT);
    const int afterPage = PositionAfter(bar, SB_PAGERIGHT);
    if (start != expected.Min || afterLine != expected.Min + expected.SmallChange)
        differ() << "an arrow step from the minimum goes " << start << " -> " << afterLine << ", expected "
                 << expected.Min << " -> " << expected.Min + expected.SmallChange << " (small change "
                 << expected.SmallChange << ")";
    else if (afterPage != afterLine + expected.LargeChange)
        differ() << "a page step goes " << afterLine << " -> " << afterPage << ", expected " << afterLine << " -> "
                 << afterLine + expected.LargeChange << " (large change " << expected.LargeChange << ")";
    // This puts the bar back for whatever is checked next, and also tests that the parent follows
    // a dragged thumb.
    if (PositionAfter(bar, SB_THUMBPOSITION, seen.nPos) != seen.nPos)
        differ() << "could not be put back at " << seen.nPos;
}

void CheckControl(const TControlRow& row, HWND control, HWND parent, const TWindowRow& window, int dpi,
                  TRowCheck& differ)
{
    // A row whose parent is not among the known controls arrives with a null parent and is
    // reported here too.
    if (GetParent(control) != parent)
        differ() << "sits in the wrong parent";
    const TKindTraits traits = TraitsOf(row.Kind);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    // Window class names do not depend on case. The style is looked at only if the class is right,
    // because the low bits mean different things in each class: 4 is ES_MULTILINE for an edit and
    // BS_RADIOBUTTON for a button.
    if (lstrcmpiW(ClassOf(control).c_str(), traits.ClassName) != 0)
        differ() << "window class " << Quoted(ClassOf(control)) << ", expected " << Quoted(traits.ClassName) << " ("
                 << traits.Described << ")";
    else
        for (const std::string& fault : KindFaults(row, style))
            differ() << traits.Described << ": " << fault;
    // This is the control's own bit, so a control does not count as hidden merely because its
    // parent is.
    if (!(style & WS_VISIBLE))
        differ() << "hidden";
    if (style & WS_DISABLED)
        differ() << "disabled";

    CheckPlace(row, control, dpi, differ);
    CheckCaptionFits(row, control, dpi, differ);
    // The position counts from 0, and the comparison ends with the shorter text: "OK" against
    // "OK!" parts at character 2.
    if (const std::wstring text = WindowText(control); text != row.Text)
        differ() << "text " << Quoted(text) << ", expected " << Quoted(row.Text) << " (they part at character "
                 << std::mismatch(text.begin(), text.end(), std::wstring_view(row.Text).begin(),
                                  std::wstring_view(row.Text).end()).first - text.begin()
                 << ")";
    if (row.Kind != TKind::ScrollBar)  // no text, so no font
        CheckFont(control, window.Font, row.Bold, row.Underline, dpi, differ);
    CheckColors(row, control, window, differ);

    if (((style & WS_TABSTOP) != 0) != row.TabStop)
        differ() << (row.TabStop ? "not a tab stop" : "a tab stop");
    // Only edits are asked, as the bit of ES_READONLY has another meaning in other classes.
    if (row.Kind == TKind::Edit || row.Kind == TKind::Memo) {
        if (((style & ES_READONLY) != 0) != row.ReadOnly)
            differ() << (row.ReadOnly ? "not read-only" : "read-only");
    }
    if (row.Kind == TKind::RadioButton) {
        const bool checked = SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED;
        if (checked != row.Checked)
            differ() << (row.Checked ? "not checked" : "checked");
    }
    if (ShowsHandCursor(control) != row.HandCursor)
        differ() << (row.HandCursor ? "no hand cursor over it" : "a hand cursor over it");
    // The only check that moves something in the window, so it comes after the others and puts the
    // position back itself.
    if (row.Scroll)
        CheckScroll(*row.Scroll, control, differ);
}

// Tab order is z-order: the position among the parent's children that have one.
void CheckTabOrder(const TWindowTable& table, HWND parent, const char* parentName, const TWindowsByName& controls,
                   std::vector<std::string>& differences)
{
    std::map<HWND, const TControlRow*> ordered;
    for (const TControlRow& row : table.Controls) {
        // A null parentName stands for the window itself, whose controls are the rows without a
        // Parent. The names are compared as strings, since equal names need not be the same
        // pointer.
        const bool inParent = parentName ? row.Parent && std::string(row.Parent) == parentName : !row.Parent;
        const auto found = controls.find(row.Name);
        if (inParent && row.TabOrder >= 0 && found != controls.end() && found->second)
            ordered[found->second] = &row;
    }
    // Only children found in the map use up a number. If the z-order is a label without a tab
    // order, Ok with 1 and Cancel with 0, then Ok is reported at 0 and Cancel at 1. A missing
    // control leaves no gap, so those after it move up by one and are reported too.
    int position = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto found = ordered.find(child);
        if (found == ordered.end())
            continue;
        // The temporary TRowCheck lives to the end of this statement, and its destructor then adds
        // the line.
        if (found->second->TabOrder != position)
            TRowCheck(std::string(table.Name) + "." + found->second->Name, differences)()
                << "tab order " << position << " in its parent, expected " << found->second->TabOrder;
        ++position;
    }
}

struct TStyleBit {
    // May be more than one bit: WS_CAPTION is WS_BORDER and WS_DLGFRAME together.
    DWORD Bits;
    const char* Name;
};

void CheckStyleBits(DWORD style, DWORD set, DWORD clear, const std::vector<TStyleBit>& names, const char* what,
                    TRowCheck& differ)
{
    for (const TStyleBit& bit : names) {
        // A style of several bits is lacking as soon as one of them is, while for a style that
        // must be absent a single one of its bits is too many. Only styles listed in names are
        // looked at, so a new bit in a table row also needs an entry in the lists of CheckWindow.
        if ((set & bit.Bits) == bit.Bits && (style & bit.Bits) != bit.Bits)
            differ() << what << " lacks " << bit.Name;
        if ((clear & bit.Bits) == bit.Bits && (style & bit.Bits) != 0)
            differ() << what << " has " << bit.Name;
    }
}

void CheckWindow(const TWindowRow& row, HWND window, int dpi, TRowCheck& differ)
{
    if (const std::wstring caption = WindowText(window); caption != row.Caption)
        differ() << "caption " << Quoted(caption) << ", expected " << Quoted(row.Caption);
    static const std::vector<TStyleBit> styleNames = {
        {WS_CAPTION, "a caption (WS_CAPTION)"},       {WS_SYSMENU, "a system menu (WS_SYSMENU)"},
        {WS_MINIMIZEBOX, "a minimise button (WS_MINIMIZEBOX)"}, {WS_MAXIMIZEBOX, "a maximise button (WS_MAXIMIZEBOX)"},
        {WS_THICKFRAME, "a sizing border (WS_THICKFRAME)"},      {WS_CHILD, "WS_CHILD"},
    };
    static const std::vector<TStyleBit> exStyleNames = {
        {WS_EX_DLGMODALFRAME, "a dialog frame (WS_EX_DLGMODALFRAME)"},
        {WS_EX_TOOLWINDOW, "a tool window's frame (WS_EX_TOOLWINDOW)"},
        {WS_EX_TOPMOST, "WS_EX_TOPMOST"},
    };
    CheckStyleBits(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), row.StyleSet, row.StyleClear,
                   styleNames, "style", differ);
    CheckStyleBits(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), row.ExStyleSet, row.ExStyleClear,
                   exStyleNames, "extended style", differ);

    RECT client{};
    GetClientRect(window, &client);
    const int width = Scaled(row.ClientWidth, dpi);
    const int height = Scaled(row.ClientHeight, dpi);
    if (client.right != width || client.bottom != height)
        differ() << "client area " << client.right << " x " << client.bottom << ", expected " << width << " x "
                 << height << " at " << dpi << " dpi";

    CheckFont(window, row.Font, false, false, dpi, differ);
    const auto classBrush = static_cast<LONG_PTR>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    // A class may give its background as a system colour index plus 1 in place of a brush handle:
    // 16 stands for system colour 15. The added 1 keeps index 0 apart from a class with no brush,
    // which stays null here and is reported as "no brush".
    const HBRUSH background = classBrush > 0 && classBrush <= COLOR_MENUBAR + 1
                                  ? GetSysColorBrush(static_cast<int>(classBrush - 1))
                                  : reinterpret_cast<HBRUSH>(classBrush);
    if (!BrushIs(background, row.Background))
        differ() << "background " << BrushText(background) << ", expected " << Expected(row.Background);

    if (row.IconId) {
        // Each the image drawn for its size at this dpi, not another size scaled.
        const std::vector<TIconImage> drawn = IconGroupImages(row.IconId);
        const struct {
            WPARAM Which;
            int SizeAt96;
            const char* Name;
        } icons[] = {{ICON_BIG, 32, "big"}, {ICON_SMALL, 16, "small"}};
        for (const auto& icon : icons) {
            // At 144 dpi the big icon is expected at 48 pixels and the small one at 24. An icon of
            // another size is reported for its size alone; the pixels are compared only when the
            // size is right.
            const int size = Scaled(icon.SizeAt96, dpi);
            const std::optional<TIconImage> seen =
                PixelsOfIcon(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, icon.Which, 0)));
            const auto image =
                std::find_if(drawn.begin(), drawn.end(), [&](const TIconImage& it) { return it.Size == size; });
            if (!seen)
                differ() << "no " << icon.Name << " icon";
            else if (seen->Size != size)
                differ() << icon.Name << " icon of " << seen->Size << " px, expected " << size << " px at " << dpi
                         << " dpi";
            else if (image == drawn.end() || !(*image == *seen))
                differ() << icon.Name << " icon is not the program's " << size << " px image";
        }
    }
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    // TRUE keeps the enumeration going; FALSE would end it at the first window.
    return TRUE;
}

}  // namespace

SIZE TextExtentIn(HWND control, const std::wstring& text)
{
    HDC dc = GetDC(control);
    // A context from GetDC starts with the system font, so the control's own font must be selected
    // before measuring. If the control has none, the selection fails and the system font stays,
    // which is also what such a control draws with.
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return extent;
}


int TWindowPixels::CountOf(COLORREF color, int margin) const
{
    int count = 0;
    // The margin is left out on all four sides: a 24 x 24 picture with margin 3 has 18 x 18 pixels
    // counted. A margin of half the size or more leaves nothing, and the result is 0.
    for (int y = margin; y < Height - margin; ++y)
        for (int x = margin; x < Width - margin; ++x)
            count += At(x, y) == color ? 1 : 0;
    return count;
}

int GlyphPixels(const TWindowPixels& pixels, COLORREF text)
{
    constexpr int edge = 2;
    constexpr int hotFrame = 1;
    // The margin of 3 pixels covers the edge and the frame inside it, so a frame in the text's
    // colour is not counted as a glyph.
    return pixels.CountOf(text, edge + hotFrame);
}

// Looks at the ring of pixels just inside the two edge lines and gives its colour if it is the
// same all round. In a picture 24 wide the ring's sides are columns 2 and 21. A plain face without
// any frame also has an even ring, so the caller has to compare the colour with the face.
std::optional<COLORREF> HotFrameSeen(const TWindowPixels& pixels)
{
    constexpr int inset = 2;
    if (pixels.Width <= 2 * inset || pixels.Height <= 2 * inset)
        return std::nullopt;
    const COLORREF first = pixels.At(inset, inset);
    for (int y = inset; y < pixels.Height - inset; ++y)
        for (int x = inset; x < pixels.Width - inset; ++x) {
            const bool onRing =
                x == inset || y == inset || x == pixels.Width - 1 - inset || y == pixels.Height - 1 - inset;
            if (onRing && pixels.At(x, y) != first)
                return std::nullopt;
        }
    return first;
}

// Has the control draw itself anew into memory. ShownPixels copies what was last painted on the
// screen instead, so the two can differ when a control has changed without being repainted.
TWindowPixels DrawnPixels(HWND control)
{
    TPicture picture(control);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc), PRF_CLIENT | PRF_ERASEBKGND);
    return picture.Pixels();
}

TWindowPixels ShownPixels(HWND control)
{
    // Has a pending repaint done now; otherwise the copy could show the control as it was before
    // its last change.
    UpdateWindow(control);
    TPicture picture(control);
    RECT area{};
    GetClientRect(control, &area);
    HDC screen = GetDC(control);
    BitBlt(picture.Dc, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
    ReleaseDC(control, screen);
    return picture.Pixels();
}

// CheckColors compares the answer with the word "raised", so the wording of the results must not
// change by itself.
std::string EdgeSeen(const TWindowPixels& pixels)
{
    const int w = pixels.Width;
    const int h = pixels.Height;
    // Two lines on each side and at least one pixel between them take 5 pixels.
    if (w < 5 || h < 5)
        return "no room for an edge";
    // Each side's outer and inner line, in the middle of the side.
    const std::pair<COLORREF, COLORREF> left{pixels.At(0, h / 2), pixels.At(1, h / 2)};
    const std::pair<COLORREF, COLORREF> top{pixels.At(w / 2, 0), pixels.At(w / 2, 1)};
    const std::pair<COLORREF, COLORREF> right{pixels.At(w - 1, h / 2), pixels.At(w - 2, h / 2)};
    const std::pair<COLORREF, COLORREF> bottom{pixels.At(w / 2, h - 1), pixels.At(w / 2, h - 2)};
    auto lit = [](const std::pair<COLORREF, COLORREF>& side) {
        const COLORREF light[] = {GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT)};
        // Both lines of a side must be among the light colours, in either order, as the two kinds
        // of raised edge place them differently.
        return std::count(std::begin(light), std::end(light), side.first) &&
               std::count(std::begin(light), std::end(light), side.second);
    };
    auto shaded = [](const std::pair<COLORREF, COLORREF>& side) {
        const COLORREF dark[] = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_3DDKSHADOW)};
        return std::count(std::begin(dark), std::end(dark), side.first) &&
               std::count(std::begin(dark), std::end(dark), side.second);
    };
    if (lit(left) && lit(top) && shaded(right) && shaded(bottom))
        return "raised";
    if (shaded(left) && shaded(top) && lit(right) && lit(bottom))
        return "sunken";
    auto sideText = [](const char* name, const std::pair<COLORREF, COLORREF>& side) {
        return std::string(name) + " " + RgbText(side.first) + " " + RgbText(side.second);
    };
    return "no button edge (outer and inner line: " + sideText("left", left) + ", " + sideText("top", top) + ", " +
           sideText("right", right) + ", " + sideText("bottom", bottom) + ")";
}

std::optional<TTextColors> TextColorsOf(HWND control, TKind kind)
{
    if (kind == TKind::SpeedButton) {
        const TWindowPixels picture = DrawnPixels(control);
        // The first pixel inside the edge lines is taken as the colour of the face.
        const COLORREF face = picture.At(2, 2);
        TTextColors colors{face, face};
        // Only a contrast above 1 replaces the starting value, so a button that draws nothing on
        // its face gives the same colour for text and background. The strongest contrast is sought
        // because softened glyph borders are blends that lie nearer to the face.
        double most = 1;
        for (int y = 2; y < picture.Height - 2; ++y) {
            for (int x = 2; x < picture.Width - 2; ++x) {
                if (const double ratio = ContrastRatio(picture.At(x, y), face); ratio > most) {
                    most = ratio;
                    colors.Text = picture.At(x, y);
                }
            }
        }
        return colors;
    }
    if (!TakesColorsFromParent(kind))
        return std::nullopt;
    const TColorReply reply = ColorReplyFor(control);
    LOGBRUSH brush{};
    if (!reply.Seen || !reply.Brush || !GetObjectW(reply.Brush, sizeof brush, &brush))
        return std::nullopt;
    // What lies behind the letters is the text background in opaque mode, and otherwise the brush
    // the control was filled with.
    return TTextColors{reply.Text, reply.BackMode == OPAQUE ? reply.Back : brush.lbColor};
}

int Scaled(int valueAt96, int dpi)
{
    // MulDiv rounds to the nearest whole number, where plain integer division would cut off: 75 at
    // 120 dpi is 93.75 and gives 94, not 93. Every scaled value in these checks goes through here,
    // so all are rounded alike.
    return MulDiv(valueAt96, dpi, 96);
}

// An empty result means that the window agrees with its table. The window comes first, then each
// row, then the tab orders, and at the end the windows that no row accounts for.
std::vector<std::string> DifferencesFromTable(const TWindowTable& table, HWND window,
                                              const TWindowsByName& controls, int dpi)
{
    std::vector<std::string> differences;
    if (!IsWindow(window)) {
        differences.push_back(std::string(table.Name) + ": no window");
        return differences;
    }
    {
        // The inner block ends this object before the controls are checked, so that its last line
        // stands ahead of theirs.
        TRowCheck differ(std::string(table.Name) + " (window)", differences);
        CheckWindow(table.Window, window, dpi, differ);
    }

    std::set<HWND> named;
    for (const TControlRow& row : table.Controls) {
        TRowCheck differ(std::string(table.Name) + "." + row.Name, differences);
        const auto found = controls.find(row.Name);
        const HWND control = found != controls.end() ? found->second : nullptr;
        // IsChild accepts any depth, so a control inside another one is found here; whether it
        // sits in the right one is left to CheckControl.
        if (!control || !IsWindow(control) || !IsChild(window, control)) {
            differ() << "missing (no such window in " << table.Name << ")";
            // The row's object is destroyed on the way out of this pass, which adds the "missing"
            // line. The control is not put into named and takes no part in the last step.
            continue;
        }
        named.insert(control);
        HWND parent = window;
        if (row.Parent) {
            const auto parentFound = controls.find(row.Parent);
            parent = parentFound != controls.end() ? parentFound->second : nullptr;
        }
        CheckControl(row, control, parent, table.Window, dpi, differ);
    }

    CheckTabOrder(table, window, nullptr, controls, differences);
    // Each control that is the parent of some row has a tab order of its own, starting again at 0.
    // Controls without rows inside them are passed over.
    for (const TControlRow& row : table.Controls) {
        const auto found = controls.find(row.Name);
        if (found != controls.end() && found->second &&
            std::any_of(table.Controls.begin(), table.Controls.end(),
                        [&](const TControlRow& child) { return child.Parent && row.Name == std::string(child.Parent); }))
            CheckTabOrder(table, found->second, row.Name, controls, differences);
    }

    std::vector<HWND> children;
    // This goes through the descendants at every depth, not only the direct children. A control
    // that exists but is not in the controls map is therefore listed twice, once as missing and
    // once here as a window the table does not have.
    EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
    for (HWND child : children) {
        if (!named.count(child)) {
            const RECT place = PlaceInParent(child);
            differences.push_back(std::string(table.Name) + ": a window the table does not have, class " +
                                  Quoted(ClassOf(child)) + ", text " + Quoted(WindowText(child)) + ", at " +
                                  BoxText(place.left, place.top, place.right - place.left, place.bottom - place.top));
        }
    }
    return differences;
}
