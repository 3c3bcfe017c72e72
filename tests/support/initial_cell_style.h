// The cells' style of the font dialog's initial font (Verdana, 11 pixels high, the
// window-text colour, no style) at 96 dpi, centred: that of a run at the controls'
// initial settings.
#pragma once

#include "document/cell_style.h"

inline TCellStyle InitialCellStyle()
{
    return {.TextAlign = "center",
            .Color = "black",
            .FontSize = "8",
            .FontStyle = "Normal",
            .FontWeight = "Normal",
            .TextDecoration = "none",
            .FontFamily = "Verdana"};
}
