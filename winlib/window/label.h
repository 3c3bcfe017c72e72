// A static text on a form or group box: transparent on the form's colour, sized to
// its text, optionally clickable (blue, underlined, hand cursor) and a link. A click is
// a press and a release over the label, as with a button. A link's window is its text
// with room round it for the focus rectangle, one pixel clear of the letters; the text
// stays where a label without that room would show it.
#pragma once

#include "winlib/window/colors.h"
#include "winlib/window/control.h"

#include <optional>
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
    // The press and release that make a click; none for any other message.
    std::optional<LRESULT> MouseMessage(UINT message, LPARAM lParam);
    // Enter and Space on a link.
    std::optional<LRESULT> KeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // A link's picture, which it draws itself, and what changes its focus rectangle.
    std::optional<LRESULT> PaintMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void Released(POINT point);
    void ApplyFont();
    void FitToText();
    HFONT ShownFont() const;
    bool IsLink() const noexcept { return !LinkAddress.empty(); }
    bool KeyOpensLink(WPARAM key) const noexcept { return IsLink() && (key == VK_RETURN || key == VK_SPACE); }
    void DrawLink(HDC dc);
    void DrawFocus(HDC dc) const;

    TAlignment TextAlignment = taLeftJustify;
    bool Bold = false;
    bool Underline = false;
    TColor TextColor = clWindowText;
    TCursor Cursor = crDefault;
    bool Pressed = false;
    std::string LinkAddress;
    // Where a link's text and its focus rectangle are drawn in its window.
    POINT TextOrigin{0, 0};
    RECT FocusPlace{0, 0, 0, 0};
    // The edge that stays put while the text changes, at 96 dpi in the parent.
    int AnchorLeft = 0;
    int AnchorRight = 0;
    int AnchorTop = 0;
};
