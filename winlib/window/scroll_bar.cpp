// The scroll bar control only reports what the user asked for; the position it shows
// is set here, clamped, and every change of it is announced.
#include "winlib/window/scroll_bar.h"

#include "winlib/window/application.h"

#include <algorithm>
#include <string>

// A user's request goes from Scroll to SetPosition, which clamps it, stores it in Current, moves
// the bar and then raises OnChange. Changing the range ends in SetPosition too, so OnChange can
// also follow a call from the program.
void TScrollBar::Create(TControl& parent, const TBounds& bounds)
{
    CreateChild(parent, L"SCROLLBAR", SBS_HORZ | WS_TABSTOP, 0, bounds);
    ApplyParams();
}

int TScrollBar::Clamped(int position) const noexcept
{
    // std::clamp needs Minimum <= Maximum, which SetMin and SetMax keep by moving the other bound
    // along.
    return std::clamp(position, Minimum, Maximum);
}

void TScrollBar::ApplyParams()
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = Minimum;
    info.nMax = Maximum;
    info.nPage = static_cast<UINT>(Page);
    // Current itself stays as it was, so that SetPosition can still see the change and announce
    // it.
    info.nPos = Clamped(Current);
    // A bar not shown yet is drawn whole when it shows.
    SetScrollInfo(Handle(), SB_CTL, &info, IsWindowVisible(Handle()));
}

void TScrollBar::SetMin(int minimum)
{
    Minimum = minimum;
    Maximum = std::max(Maximum, Minimum);
    ApplyParams();
    // With range 0 to 10 and position 3, SetMin(5) makes this call store 5 and raise OnChange.
    SetPosition(Current);
}

void TScrollBar::SetMax(int maximum)
{
    Maximum = maximum;
    Minimum = std::min(Minimum, Maximum);
    ApplyParams();
    SetPosition(Current);
}

void TScrollBar::SetPageSize(int pageSize)
{
    // A negative size would turn into a huge page in the cast to UINT.
    Page = std::max(pageSize, 0);
    ApplyParams();
}

void TScrollBar::SetPosition(int position)
{
    const int clamped = Clamped(position);
    // Ends repeated requests for the same place, such as SB_THUMBPOSITION after the last
    // SB_THUMBTRACK, without a second OnChange.
    if (clamped == Current)
        return;
    Current = clamped;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = Current;
    SetScrollInfo(Handle(), SB_CTL, &info, IsWindowVisible(Handle()));
    NotifyAccessible(EVENT_OBJECT_VALUECHANGE);
    if (OnChange)
        OnChange();
}

TAccessibleFacts TScrollBar::AccessibleFacts() const
{
    return {.Role = arScrollBar, .Value = std::to_wstring(Current)};
}

void TScrollBar::Scroll(WORD code, int thumbPosition)
{
    int target = Current;
    switch (code) {
    case SB_LINELEFT:
        target = Current - Small;
        break;
    case SB_LINERIGHT:
        target = Current + Small;
        break;
    case SB_PAGELEFT:
        target = Current - Large;
        break;
    case SB_PAGERIGHT:
        target = Current + Large;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = thumbPosition;
        break;
    case SB_LEFT:
        target = Minimum;
        break;
    case SB_RIGHT:
        target = Maximum;
        break;
    default:  // SB_ENDSCROLL
        return;
    }
    // The target may lie outside the range: 95 plus a Large of 10 is 105, which SetPosition cuts
    // to a Maximum of 100.
    Application.HandleEvent([this, target] { SetPosition(target); });
}
