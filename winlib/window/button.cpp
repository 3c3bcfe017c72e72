// A plain push button, never BS_DEFPUSHBUTTON: the form presses the focused one for Enter.
#include "winlib/window/button.h"

void TButton::Create(TControl& parent, const TBounds& bounds, std::string_view caption)
{
    CreateChild(parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, bounds, caption);
}

TAccessibleFacts TButton::AccessibleFacts() const
{
    return {.Role = arPushButton, .DefaultAction = PressActionName};
}

void TButton::Command(WORD code)
{
    // Some systems notify a click of a disabled button too; a user cannot make one.
    if (code == BN_CLICKED)
        Click();
}
