// A push button. Never a default button: Enter presses it only while it has the focus.
#pragma once

#include "winlib/window/control.h"

#include <functional>

class TButton : public TControl {
public:
    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});

    // Presses the button as a click would (nothing happens while it is disabled).
    void Click();

    std::function<void()> OnClick;

protected:
    void Command(WORD code) override;
};
