// A tip the system shows beside a control while the mouse rests on it: the system's
// tooltip window, owned by the control's form, which appears after the system's usual
// delay and goes when the mouse leaves or a button is pressed. Not one of the form's
// controls: it has no place, takes no focus and is no tab stop.
#pragma once

#include "winlib/window/control.h"

#include <string_view>

class TToolTip {
public:
    TToolTip() = default;
    TToolTip(const TToolTip&) = delete;
    TToolTip& operator=(const TToolTip&) = delete;
    ~TToolTip();

    // Makes the tip window for this form's controls (once the form has its window).
    void Create(TForm& form);
    // Shows the text (Windows-1251) over the control, which a screen reader then reads
    // as the control's description too.
    void AddTool(TControl& control, std::string_view text);

    HWND Handle() const noexcept { return Window; }

private:
    HWND Window = nullptr;
    HWND Owner = nullptr;
};
