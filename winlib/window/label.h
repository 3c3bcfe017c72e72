// A static text on a form or group box: transparent on the form's colour, sized to
// its text, optionally clickable (blue, underlined, hand cursor) and a link. A click is
// a press and a release over the label, as with a button.
#pragma once

#include "winlib/window/colors.h"
#include "winlib/window/control.h"

#include <string>
#include <string_view>

enum TAlignment {
    taLeftJustify,   // keeps its left edge as the text changes
    taRightJustify,  // keeps its right edge as the text changes
};

enum TCursor {
    crDefault,
    crHandPoint,
};

class TLabel : public TClickControl {
public:
    void Create(TControl& parent, const TBounds& bounds, std::string_view caption = {});
    void Rescale() override;

    void SetCaption(std::string_view caption) override;
    void SetAlignment(TAlignment alignment);
    void SetBold(bool bold);
    void SetUnderline(bool underline);
    // The text's colour; under high contrast the system's for a link or a label instead.
    void SetFontColor(TColor color);
    void SetCursor(TCursor cursor) noexcept { Cursor = cursor; }
    // Makes the label a link to this address (Windows-1251), which OnClick opens: a tab
    // stop that shows the focus rectangle while focused and opens with Enter or Space,
    // read out by a screen reader as a link with the address as its value.
    void SetLink(std::string_view address);
    // The address set by SetLink, empty if the label is no link.
    const std::string& Link() const noexcept { return LinkAddress; }

    TAccessibleFacts AccessibleFacts() const override;

protected:
    HBRUSH ControlColor(HDC dc) override;
    bool SetCursorShape() override;
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyFont();
    void FitToText();
    bool IsLink() const noexcept { return !LinkAddress.empty(); }
    bool KeyOpensLink(WPARAM key) const noexcept { return IsLink() && (key == VK_RETURN || key == VK_SPACE); }
    void DrawFocus(HDC dc) const;

    TAlignment TextAlignment = taLeftJustify;
    bool Bold = false;
    bool Underline = false;
    TColor TextColor = clWindowText;
    TCursor Cursor = crDefault;
    bool Pressed = false;
    std::string LinkAddress;
    // The edge that stays put while the text changes, at 96 dpi in the parent.
    int AnchorLeft = 0;
    int AnchorRight = 0;
    int AnchorTop = 0;
};
