// The group box is a parent like a form: its children's notifications are answered
// here the same way.
#include "winlib/window/group_box.h"

#include "winlib/window/form.h"
#include "winlib/window/gdi_object.h"
#include "winlib/window/high_contrast.h"

#include <uxtheme.h>
#include <vssym32.h>

namespace {

// Under a visual style the system draws a group box's caption in the style's own
// colour and takes no colour from the parent: in a scheme whose face is as dark as
// that colour (a light style's black on a dark scheme's black) it would not show.
bool ThemeHidesCaptionOn(TColor background)
{
    HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
    if (!theme)
        return false;
    COLORREF caption = 0;
    const bool styled = SUCCEEDED(GetThemeColor(theme, BP_GROUPBOX, GBS_NORMAL, TMT_TEXTCOLOR, &caption));
    CloseThemeData(theme);
    return styled && ContrastRatio(caption, ColorToRGB(background)) < LeastTextContrast;
}

}  // namespace

void TGroupBox::Create(TControl& parent, const TBounds& bounds, std::string_view caption)
{
    CreateChild(parent, L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, bounds, caption);
    FollowScheme();
}

// Taken out of the style, the box draws its caption in the colours the form answers,
// the scheme's own; it keeps the style wherever the style's caption stands out.
void TGroupBox::FollowScheme()
{
    const bool hidden = ThemeHidesCaptionOn(Form().Color());
    if (hidden == OutOfTheme)
        return;
    // The class list the style is looked up by: one that names no class of any style
    // leaves the window unstyled (an empty one would too, but Wine cannot store it), the
    // button's own gives the style back.
    if (SUCCEEDED(SetWindowTheme(Handle(), nullptr, hidden ? L" " : L"Button")))
        OutOfTheme = hidden;
}

HBRUSH TGroupBox::ControlColor(HDC dc)
{
    return ColorReply(dc, Form().FontColor(), Form().Color(), lbFilled);
}

LRESULT TGroupBox::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ReflectNotification(message, wParam, lParam, result))
        return result;
    switch (message) {
    // The button class leaves a group box's inside unpainted, and the form clips its
    // children, so nothing else would paint it.
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(Handle(), &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, SystemColorBrush(Form().Color()));
        return 1;
    }
    // A group box is transparent to the mouse; as a parent it must not be.
    case WM_NCHITTEST:
        return HTCLIENT;
    // The form passes on a change of the scheme; a change of the style comes to every window.
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        result = DefaultMessage(message, wParam, lParam);
        FollowScheme();
        return result;
    default:
        return DefaultMessage(message, wParam, lParam);
    }
}
