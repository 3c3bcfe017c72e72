// A top-level window of the program. A form owns its controls as members, creates
// them in its constructor (creation order is the tab order) and binds their events
// to its handler methods. A form that is seldom shown may leave its window and
// controls to be made the first time it is shown, keeping them out of start-up.
#pragma once

#include "winlib/window/colors.h"
#include "winlib/window/control.h"
#include "winlib/window/dpi.h"
#include "winlib/window/gdi_object.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <type_traits>

enum TFormBorderStyle {
    bsSingle,  // fixed border, system menu and minimise button, no maximise
    bsDialog,  // dialog frame, no border icons, no system menu
};

class TForm : public TControl {
public:
    // The window exists, hidden, once the constructor has run. A form made while
    // the application has a main form is owned by it (no task-bar button of its own).
    explicit TForm(TFormBorderStyle borderStyle);
    // The same, the window made at this client size (at 96 dpi, as SetClientSize).
    TForm(TFormBorderStyle borderStyle, int clientWidth, int clientHeight);
    ~TForm() override;

    // False until the window exists; a form made with TMadeWhenShown has none before
    // it is first shown.
    bool HandleAllocated() const noexcept { return Handle() != nullptr; }
    // Makes the window and the controls now if they are not made yet.
    void HandleNeeded();

    // The dpi the form and its controls are laid out at: that of the screen the form
    // is on, followed when the system says it changed (WM_DPICHANGED) and checked
    // again each time the form is shown.
    int PixelsPerInch() const noexcept { return Dpi; }
    // A length given at 96 dpi, in the form's pixels.
    int Scale(int valueAt96) const noexcept { return DpiScale(valueAt96, Dpi); }

    // The client area at 96 dpi.
    void SetClientSize(int width, int height);

    // The big and small icon from the executable's icon resource of this id, each the
    // image of the size the system asks at the form's dpi, again after a change of dpi.
    void SetIcon(int resourceId);

    // Centred on the desktop when first shown, afterwards where it was left.
    bool Visible() const override;
    void SetVisible(bool visible) override;
    void Show() { SetVisible(true); }
    // A visible form enabled while no enabled window is active takes the input, as
    // the window a modal one returns to. Before its window exists the form keeps the
    // state for it.
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    void Hide() { SetVisible(false); }

    // When set, a close request calls it instead of closing: the handler decides.
    // Without it the main form's close ends the application and any other form hides.
    std::function<void()> OnCloseRequest;
    // F1 anywhere in the enabled form, the platform's key for help.
    std::function<void()> OnHelp;

    // What the form gives every control: background clBtnFace, the program's font
    // (font.h) with its height scaled from 96 dpi to the form's, colour clWindowText.
    TColor Color() const noexcept { return clBtnFace; }
    TColor FontColor() const noexcept { return clWindowText; }
    HFONT FontHandle() const noexcept { return OwnFont.Get(); }
    // The form's font with these changes, for a control that needs its own.
    TOwnedFont MakeFont(bool bold, bool underline) const;

    static bool IsForm(HWND window) noexcept;

protected:
    // The constructor makes no window: it and the controls are made when the form is
    // first shown (or HandleNeeded is called), by CreateContents.
    struct TMadeWhenShown {};
    TForm(TFormBorderStyle borderStyle, TMadeWhenShown);
    // A form made when shown creates its controls and sets its caption and size here,
    // once its window exists.
    virtual void CreateContents() {}
    LRESULT ControlMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool DialogManagerCommand(WPARAM wParam, LPARAM lParam);
    void Activated(WPARAM wParam);
    void SystemColorsChanged();
    void HandleCloseRequest();
    void MoveFocus(WPARAM wParam, LPARAM lParam);
    void PassEnterToFocus();
    void DoControlDefaultAction(HWND window);
    void RestoreFocus();
    void ApplyClientSize();
    static POINT CentredOrigin(int outerWidth, int outerHeight);
    void SetOuterSize(int outerWidth, int outerHeight);
    void CreateFormWindow();
    // New fonts and every place and size at this dpi; the old fonts are freed.
    void ChangeDpi(int dpi);
    void DpiChanged(int dpi, const RECT& suggested);
    void RepaintAll();
    void LoadIcons();

    TFormBorderStyle Border;
    int Dpi = 96;
    TBounds ClientSize{};
    bool ShownBefore = false;
    bool EnabledBeforeWindow = true;
    HWND FocusWhenInactive = nullptr;
    // The form's own icons, freed once the window shows them no longer.
    struct TIconDestroyer {
        void operator()(HICON icon) const noexcept { DestroyIcon(icon); }
    };
    using TOwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, TIconDestroyer>;
    int IconId = 0;
    TOwnedIcon BigIcon;
    TOwnedIcon SmallIcon;
};
