// The edit boxes: read-only and read out as their text, either kind; a background
// colour for the one-line one.
#include "winlib/window/edit.h"

#include "winlib/window/form.h"
#include "winlib/window/high_contrast.h"

void TEdit::Create(TControl& parent, const TBounds& bounds)
{
    CreateChild(parent, L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, bounds);
}

void TEditControl::SetReadOnly(bool readOnly)
{
    // The window keeps this as its ES_READONLY style bit, which AccessibleFacts reads back, so no
    // member has to follow it.
    SendMessageW(Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void TEdit::SetColor(TColor color)
{
    Background = color;
    // A system colour needs no brush here, as ColorReply answers with the system's own; any other
    // colour is painted with OwnBrush.
    if (color & clSystemColor)
        OwnBrush.Reset();
    else
        OwnBrush.Reset(CreateSolidBrush(color));
    // The repaint asks ControlColor, which reads Background and OwnBrush, so both are set first.
    InvalidateRect(Handle(), nullptr, TRUE);
}

TAccessibleFacts TEditControl::AccessibleFacts() const
{
    return {.Role = arText,
            .ReadOnly = (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_READONLY) != 0,
            .Value = WideText()};
}

HBRUSH TEdit::ControlColor(HDC dc)
{
    return ColorReply(dc, Form().FontColor(), ShownBackground(tkEdit, Background), lbFilled, OwnBrush.Get());
}
