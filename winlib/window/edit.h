// The edit boxes: a one-line one, which the program uses read-only to show a path,
// and what it shares with the multi-line one (memo.h).
#pragma once

#include "winlib/window/colors.h"
#include "platform/code_page.h"
#include "winlib/window/control.h"

#include <string>
#include <string_view>

// An edit box of either kind, read out as its text.
class TEditControl : public TControl {
public:
    void SetReadOnly(bool readOnly);

    TAccessibleFacts AccessibleFacts() const override;
};

class TEdit : public TEditControl {
public:
    void Create(TControl& parent, const TBounds& bounds);

    // The text as bytes of the edit's code page: Windows-1251 unless set otherwise.
    std::string Text() const { return TextIn(TextCodePage); }
    void SetText(std::string_view text) { SetTextIn(text, TextCodePage); }
    void SetTextCodePage(unsigned codePage) { TextCodePage = codePage; }
    void SetColor(TColor color);

protected:
    HBRUSH ControlColor(HDC dc) override;

private:
    unsigned TextCodePage = ProgramCodePage;
    TColor Background = clWindow;
};
