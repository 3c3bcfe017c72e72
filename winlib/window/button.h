// A push button. Never a default button: Enter presses it only while it has the focus.
#pragma once

#include "winlib/window/control.h"

class TButton : public TClickControl {
public:
    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});

    // Enter presses the focused button.
    void EnterPressed() override { Click(); }

    TAccessibleFacts AccessibleFacts() const override;

protected:
    void Command(WORD code) override;
};
