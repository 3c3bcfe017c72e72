// A button that never takes the focus, drawn by the library as the system draws a
// button: a small caption on the form's colour within a raised edge, framed inside the
// edge while the mouse is over it (in the system's hot-tracking colour where that stands
// out from the face), sunk while pressed.
#pragma once

#include "winlib/window/colors.h"
#include "winlib/window/control.h"

#include <optional>

class TSpeedButton : public TClickControl {
public:
    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});

    // The caption's colour; under high contrast the system's button text instead.
    void SetFontColor(TColor color);

    TAccessibleFacts AccessibleFacts() const override;

protected:
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The mouse over the button, its press and release; none for any other message.
    std::optional<LRESULT> MouseMessage(UINT message, LPARAM lParam);
    // The picture and what changes it: painting, the font, the text, being enabled.
    std::optional<LRESULT> LookMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void MouseMoved(POINT point);
    void Released();
    // The capture taken away before the release (Alt+Tab, another window's capture,
    // WM_CANCELMODE): the press ends without a click.
    void PressCutOff();

    void Paint();
    void Draw(HDC dc);
    void SetState(bool hot, bool pressed);

    TColor TextColor = clWindowText;
    // The font given with WM_SETFONT (the form's, when made); not owned.
    HFONT Font = nullptr;
    // The mouse is over it, and its leaving is tracked.
    bool Hot = false;
    bool Pressed = false;
};
