// A window described as a table of what it must be, one row per control, and the
// check that compares the table with what the system holds for the real windows:
// class and style bits, place in the parent, text, the font each control answers
// WM_GETFONT with, the colours it gets from its parent, its cursor and settings.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process_windows.h"
#include "tests/support/screen_pixels.h"
#include "winlib/window/colors.h"
#include "winlib/window/control.h"

enum class TKind {
    Label,        // static text
    ScrollBar,    // horizontal scroll bar
    RadioButton,  // radio button, kept exclusive among its parent's radio buttons
    GroupBox,
    Edit,         // single-line edit box
    Memo,         // multi-line edit box with a vertical scroll bar
    Button,       // push button, never a default button
    SpeedButton,  // flat button drawn by the program, never focused
};

// How a control's place is told: its whole box, or for a label sized to its text
// the edge that stays put (the size then is that of its text in its font, whatever
// the row's width and height, which are those of the text in the designer's Verdana).
enum class TSizing {
    Box,
    TextFromLeft,   // left and top as given
    TextFromRight,  // right edge (left + width) and top as given
};

struct TScrollSettings {
    int Min;
    int Max;
    int Position;
    int SmallChange;  // what an arrow click moves
    int LargeChange;  // what a click beside the thumb moves
    int PageSize;
};

inline constexpr TColor NoColor = 0xFFFFFFFFu;

struct TControlRow {
    const char* Name;
    TKind Kind;
    TBounds Place;  // at 96 dpi, inside the parent's client area
    const wchar_t* Text = L"";
    const char* Parent = nullptr;  // the row of the parent; none: the window itself
    TSizing Sizing = TSizing::Box;
    bool Bold = false;
    bool Underline = false;
    // Text and background colour given by the parent's WM_CTLCOLOR* reply, or for a
    // speed button the colour its text is drawn in. NoColor: the window's font colour
    // and background (an edit's background: clWindow).
    TColor TextColor = NoColor;
    TColor Background = NoColor;
    int TabOrder = -1;  // among the parent's controls that have one; -1: none
    bool TabStop = false;
    bool ReadOnly = false;
    bool Checked = false;
    bool HandCursor = false;
    bool Clickable = false;  // tells its parent of clicks (a static text's SS_NOTIFY)
    std::optional<TScrollSettings> Scroll = std::nullopt;
};

// The window's font, which its controls use too unless their row says otherwise.
struct TWindowFont {
    const wchar_t* Face;
    int Height;  // pixels at 96 dpi
    BYTE Charset;
    TColor Color;  // the text colour of every control without one of its own
};

struct TWindowRow {
    const wchar_t* Caption;
    DWORD StyleSet;  // bits that must be set
    DWORD StyleClear;  // bits that must be clear
    DWORD ExStyleSet;
    DWORD ExStyleClear;
    int ClientWidth;  // at 96 dpi
    int ClientHeight;
    TWindowFont Font;
    TColor Background;  // the window's, and the background of its transparent controls
    int IconId = 0;     // the executable's icon resource shown as big and small icon; 0: not checked
};

struct TWindowTable {
    const char* Name;
    TWindowRow Window;
    std::vector<TControlRow> Controls;
};

// A length given at 96 dpi on a screen of this dpi, worked out here rather than by the
// library whose layout is being checked.
int Scaled(int valueAt96, int dpi);

// The real window of each row, by the row's name.
using TWindowsByName = std::map<std::string, HWND>;

// The pixels of a control's client area, top-down.
struct TWindowPixels {
    int Width = 0;
    int Height = 0;
    std::vector<COLORREF> Pixels;

    COLORREF At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
    // The pixels of this colour, those within margin of the sides left out.
    int CountOf(COLORREF color, int margin = 0) const;
};
// As the control draws itself when asked (WM_PRINTCLIENT, background included).
TWindowPixels DrawnPixels(HWND control);
// As the screen shows it now: what its last painting left there.
TWindowPixels ShownPixels(HWND control);

// The speed button's glyph: the pixels of its caption's colour inside its face, clear
// of its two-pixel edge and of the frame inside the edge that it shows under the mouse
// (the edge's white highlight line is no glyph).
int GlyphPixels(const TWindowPixels& pixels, COLORREF text);
// The colour of the ring just inside the edge, where the button shows that the mouse is
// over it; none when the ring is not of one colour.
std::optional<COLORREF> HotFrameSeen(const TWindowPixels& pixels);

// The edge round the picture, read in the middle of each side: "raised" or "sunken"
// for the system's button edges (light above and left, dark below and right, or the
// reverse), else what the sides hold.
std::string EdgeSeen(const TWindowPixels& pixels);

// A caption's colours as the control draws them, read back from the system.
struct TTextColors {
    COLORREF Text;
    COLORREF Background;
};
// For the kinds that take their colours from the parent, its WM_CTLCOLOR* reply; for
// the speed button, the face inside its edge and the pixel that stands out most from it.
std::optional<TTextColors> TextColorsOf(HWND control, TKind kind);


// The extent of the text in the font the control answers WM_GETFONT with.
SIZE TextExtentIn(HWND control, const std::wstring& text);

// Every way in which the real window and its controls differ from the table when
// the screen has this dpi, one line each naming the control and what differs; empty
// when all agree. Child windows the table does not name are differences too. The
// scroll bars are stepped to read their steps and left where they were.
std::vector<std::string> DifferencesFromTable(const TWindowTable& table, HWND window,
                                              const TWindowsByName& controls, int dpi);
