// A form built like the program's main window (the same kinds of control, the same
// parents and tab order) for driving the library's windows in-process.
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

class TSliderForm : public TForm {
public:
    TSliderForm();

    // Tab order on the form: ScrollBar1, GroupBox1, Button3, RadioButton4, ScrollBar2, RadioButton5.
    TScrollBar ScrollBar1;
    TGroupBox GroupBox1;
    TButton Button1;      // in GroupBox1, with Edit2, Button2 and the three alignment buttons
    TEdit Edit2;
    TButton Button2;
    TRadioButton RadioButton1;
    TRadioButton RadioButton2;
    TRadioButton RadioButton3;
    TButton Button3;
    TRadioButton RadioButton4;
    TScrollBar ScrollBar2;
    TRadioButton RadioButton5;
    TLabel Label6;
    TSpeedButton SpeedButton1;

    // What the handlers saw, in order.
    std::vector<int> ScrollBar2Positions;
    std::vector<std::string> Clicks;

private:
    void ScrollBar2Change();
};

// A form built like the About window: a dialog frame, a memo and one button.
class TNoteForm : public TForm {
public:
    TNoteForm();

    TMemo Memo1;
    TLabel Label3;
    TButton Button1;
    int CloseRequests = 0;
    int OkClicks = 0;
};

// Shows the form and makes it the active window, as a user's click would.
void Activate(TForm& form);
// Posts a key press to the window with the focus and lets the message loop (with its
// dialog manager) handle it.
void PressKey(WPARAM key);
