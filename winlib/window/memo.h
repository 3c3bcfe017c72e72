// A multi-line text box with a vertical scroll bar, holding lines of Windows-1251 text.
#pragma once

#include "winlib/window/edit.h"

#include <string>
#include <vector>

class TMemo : public TEditControl {
public:
    void Create(TControl& parent, const TBounds& bounds);

    void SetLines(const std::vector<std::string>& lines);
    // A read-only text is there to be read from its start: Tab selects nothing in it.
    void FocusedByTab() override;

protected:
    HBRUSH ControlColor(HDC dc) override;
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
