// A radio button. The radio buttons of one parent form one group, kept exclusive by
// the library: checking one unchecks the others, only the checked one is a tab stop,
// and the arrow keys move the check within the group. A button whose scaled size would
// cut its caption grows as far as the caption needs, never over a neighbour beside it.
#pragma once

#include "winlib/window/control.h"

#include <functional>
#include <vector>

class TRadioButton : public TControl {
public:
    TRadioButton() = default;
    ~TRadioButton() override;

    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});
    // The scaled place, grown where it would cut the caption, up to the next control
    // beside it or the parent's edge.
    void FitToNeighbours() override;

    bool Checked() const noexcept { return IsChecked; }
    void SetChecked(bool checked);

    // Raised when the user checks the button (click, Space or an arrow key).
    std::function<void()> OnClick;

    TAccessibleFacts AccessibleFacts() const override
    {
        return {.Role = arRadioButton, .Checked = IsChecked, .DefaultAction = CheckActionName};
    }
    // Checks the button as a click does (nothing happens while it is disabled).
    void DoDefaultAction() override;

protected:
    void Command(WORD code) override;
    HBRUSH ControlColor(HDC dc) override;
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<TRadioButton*> Group() const;
    void UpdateGroup();
    void CheckByUser();

    const TControl* Parent = nullptr;
    bool IsChecked = false;
};
