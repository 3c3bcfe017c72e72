// Small windows of the library's tests' own, for driving the library in-process: a
// form with each kind of control, on the form and inside a group box, a form with
// a dialog frame, and one whose radio buttons are too narrow for their captions. On the first, a scroll bar sits between two radio buttons in tab
// order, which the system's own grouping of radio buttons gets wrong.
#pragma once

#include "winlib/window/application.h"
#include "winlib/window/button.h"
#include "winlib/window/edit.h"
#include "winlib/window/form.h"
#include "winlib/window/group_box.h"
#include "winlib/window/label.h"
#include "winlib/window/memo.h"
#include "winlib/window/radio_button.h"
#include "winlib/window/scroll_bar.h"
#include "winlib/window/speed_button.h"

#include <string>
#include <vector>

// The sliders run from 0 to 50, by 1 with the arrows and by 5 beside the thumb.
inline constexpr int SliderMax = 50;

class TControlsForm : public TForm {
public:
    TControlsForm();

    // On the form, in tab order; the label and the speed button take no focus.
    TScrollBar FirstBar;
    TGroupBox Box;
    TButton Button;
    TRadioButton RadioA;
    TScrollBar Slider;      // its position is shown in Counter
    TRadioButton RadioB;    // checked at first
    TLabel Counter;         // bold, right-justified
    TSpeedButton SpeedButton;
    // In Box, in tab order.
    TButton BoxButton1;
    TEdit Edit;             // read-only, no tab stop, a background colour of its own
    TButton BoxButton2;
    TRadioButton BoxRadio1;
    TRadioButton BoxRadio2; // checked at first
    TRadioButton BoxRadio3;

    // What the handlers saw, in order.
    std::vector<int> SliderPositions;
    std::vector<std::string> Clicks;
};

// A form with a dialog frame: a memo, a link and a button.
class TDialogForm : public TForm {
public:
    TDialogForm();

    TMemo Memo;
    TLabel Link;
    TButton OkButton;
    int CloseRequests = 0;
    int OkClicks = 0;
};

// The Common Controls 6 that the program's manifest asks for, for the windows made while
// the guard lives (the tests' own executable has no manifest, and gets the older
// controls, which cannot say what size their caption needs).
class TCommonControls6 {
public:
    TCommonControls6();
    ~TCommonControls6();
    TCommonControls6(const TCommonControls6&) = delete;
    TCommonControls6& operator=(const TCommonControls6&) = delete;

    bool Active() const noexcept { return Cookie != 0; }

private:
    HANDLE Context = INVALID_HANDLE_VALUE;
    ULONG_PTR Cookie = 0;
};

// Radio buttons given 40 pixels at 96 dpi for captions that need far more: one with a
// button beside it made before it, one with nothing beside it, one with a button
// beside it made after it, and one inside a group box beside another radio button.
class TGrowthForm : public TForm {
public:
    TGrowthForm();

    TButton EarlierNeighbour;
    TRadioButton BesideEarlier;
    TRadioButton Alone;
    TRadioButton BesideLater;
    TButton LaterNeighbour;
    TGroupBox Box;
    TRadioButton BoxFirst;
    TRadioButton BoxSecond;
};

// Shows the form and makes it the active window, as a user's click would.
void Activate(TForm& form);
