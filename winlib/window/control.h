// The base of every window of the library: a window handle plus the few properties
// the program's windows use. Places are given at 96 dpi inside the parent.
#pragma once

#include "winlib/window/accessible.h"
#include "winlib/window/colors.h"
#include "winlib/window/gdi_object.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// Left, top, width and height at 96 dpi, inside the parent's client area.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

class TForm;

class TControl {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl();

    HWND Handle() const noexcept { return Window; }
    // The form the control sits on (a form is its own form).
    TForm& Form() const noexcept { return *OwnerForm; }
    // The object of one of the library's windows, or null for any other window.
    static TControl* FromHandle(HWND window) noexcept;

    virtual bool Enabled() const;
    virtual void SetEnabled(bool enabled);
    virtual bool Visible() const;
    virtual void SetVisible(bool visible);
    // Texts are the program's Windows-1251 bytes.
    virtual void SetCaption(std::string_view caption);
    void SetTabStop(bool tabStop);
    void SetFocus();
    // Called once Tab has brought the focus here; the dialog manager has by then
    // selected the whole text of a text box.
    virtual void FocusedByTab() {}
    // Enter while the control has the focus, as the form hears it from the dialog
    // manager: nothing unless a kind of control takes it.
    virtual void EnterPressed() {}

    // Lays the control out again at its form's dpi: place, size and font.
    virtual void Rescale();
    // Called once every control of the form has its place (when the form is first shown
    // and after each change of dpi), for a control whose size depends on its neighbours'.
    virtual void FitToNeighbours() {}

    // What a screen reader is told of the control beyond what the system finds.
    virtual TAccessibleFacts AccessibleFacts() const { return {}; }
    // Carries out the default action AccessibleFacts names, as a click would.
    virtual void DoDefaultAction() {}
    // The name and keyboard shortcut a screen reader reads out (Windows-1251); empty:
    // the system's own, the window's text for the name.
    const std::string& AccessibleName() const noexcept { return SpokenName; }
    void SetAccessibleName(std::string_view name) { SpokenName = name; }
    const std::string& AccessibleShortcut() const noexcept { return SpokenShortcut; }
    void SetAccessibleShortcut(std::string_view shortcut) { SpokenShortcut = shortcut; }
    // What the control does, read out after its name (Windows-1251); empty: the system's.
    const std::string& AccessibleDescription() const noexcept { return SpokenDescription; }
    void SetAccessibleDescription(std::string_view description) { SpokenDescription = description; }

protected:
    TControl() = default;
    // A form is its own form.
    explicit TControl(TForm& ownForm) noexcept : OwnerForm(&ownForm) {}

    // Creates the window as the last child of parent (tab order is creation order
    // within a parent), places it, gives it its caption (Windows-1251) and the form's
    // font. A standard control's messages go through the library's window procedure
    // from then on, as those of the library's own classes do from the start.
    void CreateChild(TControl& parent, const wchar_t* className, DWORD style, DWORD exStyle,
                     const TBounds& bounds, std::string_view caption = {});
    // Registers one of the library's own window classes (once: its user keeps the name
    // in a static); its windows' messages go through the library's window procedure.
    static const wchar_t* RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background);
    // Destroys the window now.
    void DestroyHandle() noexcept;
    // Places the window at these pixel bounds of its form's dpi, remembering their 96-dpi values.
    void SetPixelBounds(int left, int top, int width, int height);
    // The place given at 96 dpi.
    const TBounds& Bounds() const noexcept { return Place; }
    // Asks for the window to be painted again; a window not shown yet is painted
    // whole when it shows, so nothing is asked of the system before that.
    void Invalidate();

    // Notifications the parent reflects back to the control that sent them.
    virtual void Command(WORD /*code*/) {}
    // The thumb position is that of SB_THUMBTRACK and SB_THUMBPOSITION.
    virtual void Scroll(WORD /*code*/, int /*thumbPosition*/) {}
    // The brush for the control's background after setting up dc, or null for the default.
    virtual HBRUSH ControlColor(HDC /*dc*/) { return nullptr; }
    // What ControlColor answers: the text in this colour on this background, behind the
    // letters too unless they are drawn transparent; the background's brush is the
    // system's own for a system colour, else the one given.
    enum TLetterBackground { lbFilled, lbTransparent };
    static HBRUSH ColorReply(HDC dc, TColor text, TColor background, TLetterBackground letters,
                             HBRUSH ownBrush = nullptr);
    // True when the control set the cursor itself.
    virtual bool SetCursorShape() { return false; }

    // What a kind of window does with its own messages; the default passes them on.
    virtual LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes a message to the window class's procedure (DefWindowProc for the library's own classes).
    LRESULT DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void SetStyleBit(DWORD bit, bool on);
    // Tells a listening screen reader that the control changed (an EVENT_OBJECT_* event).
    void NotifyAccessible(DWORD event) const;

    // The window's text as the system holds it.
    std::wstring WideText() const;
    // The window's text as bytes of this code page, shown through the W functions.
    std::string TextIn(unsigned codePage) const;
    void SetTextIn(std::string_view text, unsigned codePage);

    // Answers the notifications a parent window receives from its children; true
    // when one was handled, with its result.
    static bool ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // A font and a brush a kind of control makes for its window. Being TControl's
    // members, they are freed only after its destructor has destroyed the window, so
    // the window never outlives them.
    TOwnedFont OwnFont;
    TOwnedBrush OwnBrush;

private:
    // The window procedure every window of the library passes through: its own classes'
    // windows from WM_NCCREATE (the object in lpCreateParams), subclassed controls from
    // Subclass on. It finds the object, hands it the message and turns a failure into
    // the error box.
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    // Every message of every window of the library, once the window procedure has found
    // its object: the one place where a message is answered alike for every window.
    // The rest goes to the kind's own ControlMessage.
    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Bind(HWND window) noexcept;
    // Routes a standard control's messages through the library's window procedure.
    void Subclass();
    void Detach() noexcept;

    HWND Window = nullptr;
    TForm* OwnerForm = nullptr;
    TBounds Place{};
    WNDPROC ClassProcedure = nullptr;
    std::string SpokenName;
    std::string SpokenShortcut;
    std::string SpokenDescription;
};

// A control the user clicks: a push button, a speed button, a link label.
class TClickControl : public TControl {
public:
    // Raises OnClick as a click would (nothing happens while the control is disabled).
    void Click();
    // The default action of those that have one is the click.
    void DoDefaultAction() override { Click(); }

    std::function<void()> OnClick;
};
