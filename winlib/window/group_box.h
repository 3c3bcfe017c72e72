// A framed, captioned container. Its controls are real child windows (Tab walks
// into it) and their notifications reach the control objects as on a form. Its caption
// shows in every colour scheme, the visual style's colour or the scheme's own.
#pragma once

#include "winlib/window/control.h"

class TGroupBox : public TControl {
public:
    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});

    TAccessibleFacts AccessibleFacts() const override { return {.Role = arGrouping, .Focusable = false}; }

protected:
    HBRUSH ControlColor(HDC dc) override;
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void FollowScheme();

    bool OutOfTheme = false;
};
