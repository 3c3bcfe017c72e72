// A one-line edit box; the program uses it read-only to show a path.
#pragma once

#include "winlib/colors.h"
#include "winlib/control.h"
#include "winlib/gdi_object.h"

#include <string>
#include <string_view>

class TEdit : public TControl {
public:
    ~TEdit() override { DestroyHandle(); }
    void Create(TControl& parent, const TBounds& bounds);

    // Windows-1251 text.
    std::string Text() const { return Caption(); }
    void SetText(std::string_view text) { SetCaption(text); }
    void SetReadOnly(bool readOnly);
    TColor Color() const noexcept { return Background; }
    void SetColor(TColor color);

protected:
    HBRUSH ControlColor(HDC dc) override;

private:
    TColor Background = clWindow;
    TOwnedBrush OwnBrush;
};
