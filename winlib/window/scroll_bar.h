// A horizontal scroll bar used as a slider: the position moves by the small change
// (arrows), the large change (beside the thumb, Page Up/Down), to Min/Max (Home/End)
// or with the thumb, always clamped to Min..Max.
#pragma once

#include "winlib/window/control.h"

#include <functional>

class TScrollBar : public TControl {
public:
    void Create(TControl& parent, const TBounds& bounds);

    void SetMin(int minimum);
    void SetMax(int maximum);
    int Position() const noexcept { return Current; }
    // Raises OnChange whenever the position really changes, also from inside OnChange.
    void SetPosition(int position);
    void SetSmallChange(int change) noexcept { Small = change; }
    void SetLargeChange(int change) noexcept { Large = change; }
    void SetPageSize(int pageSize);

    std::function<void()> OnChange;

    // Read out as the position.
    TAccessibleFacts AccessibleFacts() const override;

protected:
    void Scroll(WORD code, int thumbPosition) override;

private:
    void ApplyParams();
    int Clamped(int position) const noexcept;

    int Minimum = 0;
    int Maximum = 100;
    int Current = 0;
    int Small = 1;
    int Large = 1;
    int Page = 0;
};
