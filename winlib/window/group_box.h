// A framed, captioned container. Its controls are real child windows (Tab walks
// into it) and their notifications reach the control objects as on a form.
#pragma once

#include "winlib/window/control.h"

class TGroupBox : public TControl {
public:
    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});

    TAccessibleFacts AccessibleFacts() const override { return {.Role = arGrouping, .Focusable = false}; }

protected:
    HBRUSH ControlColor(HDC dc) override;
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
