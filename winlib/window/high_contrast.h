// The system's high-contrast setting and what it does to the colours the windows fix
// themselves: while it is on, each gives way to the system's colour for its kind of
// text, so that the user's scheme decides every colour on screen. With it off, a fixed
// colour gives way the same where it would stand out too little in the user's scheme.
#pragma once

#include "winlib/window/colors.h"

#include <windows.h>

// What HighContrastOn asks: SystemParametersInfoW. Tests put their own function here to
// stand for a system whose setting is on (under Wine it cannot be switched).
using TSystemParametersInfoFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
extern TSystemParametersInfoFunction SystemParametersInfoFunction;

// True while the system's high-contrast setting is on (HCF_HIGHCONTRASTON), asked now.
bool HighContrastOn();

// The kinds of text a control draws, each with the system's colours that replace the
// ones the control was given.
enum TTextKind {
    tkButton,  // a button's caption on the button's face
    tkLink,    // a link on its window's background
    tkLabel,   // a static text on its window's background
    tkEdit,    // the text of an edit box on the box's background
    tkCount    // not a kind: how many there are
};

// The colour a control of this kind draws its text in, on a background of this colour:
// the one it was given, unless that is a fixed colour and high contrast is on or it
// stands out less than LeastTextContrast from the background. A button's fixed colour
// gives way only to high contrast.
TColor ShownTextColor(TTextKind kind, TColor given, TColor background);
// The same for the background a control of this kind fills itself, against the
// system's text colour for the kind.
TColor ShownBackground(TTextKind kind, TColor given);

// The contrast ratio of two colours as the accessibility guidelines reckon it, from
// 1 (the same) to 21 (black on white). 4.5 is the least that normal text needs.
double ContrastRatio(COLORREF first, COLORREF second);
inline constexpr double LeastTextContrast = 4.5;
