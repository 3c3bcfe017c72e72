// A one-line edit box; the program uses it read-only to show a path.
#pragma once

#include "winlib/window/colors.h"
#include "platform/code_page.h"
#include "winlib/window/control.h"
#include "winlib/window/gdi_object.h"

#include <string>
#include <string_view>

class TEdit : public TControl {
public:
    ~TEdit() override { DestroyHandle(); }
    void Create(TControl& parent, const TBounds& bounds);

    // The text as bytes of the edit's code page: Windows-1251 unless set otherwise.
    std::string Text() const { return TextIn(TextCodePage); }
    void SetText(std::string_view text) { SetTextIn(text, TextCodePage); }
    void SetTextCodePage(unsigned codePage) { TextCodePage = codePage; }
    void SetReadOnly(bool readOnly);
    TColor Color() const noexcept { return Background; }
    void SetColor(TColor color);

protected:
    HBRUSH ControlColor(HDC dc) override;

private:
    unsigned TextCodePage = ProgramCodePage;
    TColor Background = clWindow;
    TOwnedBrush OwnBrush;
};
