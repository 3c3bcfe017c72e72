// The application object: title, main form, message loop and the error box that
// every failure of an event handler ends in.
#pragma once

#include "winlib/window/form.h"

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class TApplication {
public:
    void Initialize();

    // The program's name: the caption of the error box. Windows-1251.
    void SetTitle(std::string_view title) { ApplicationTitle = title; }

    // Makes the form; the first form made this way is the main form.
    template <class TFormClass>
    void CreateForm(std::unique_ptr<TFormClass>& form)
    {
        form = std::make_unique<TFormClass>();
        if (!Main)
            Main = form.get();
    }
    TForm* MainForm() const noexcept { return Main; }

    // Shows the main form and dispatches messages, with keyboard navigation in the
    // forms, until the main form is closed or Terminate is called.
    void Run();
    // Dispatches the messages waiting now, then returns.
    void ProcessMessages();
    void Terminate();

    // The error box: the message (Windows-1251) with a full stop added when its last
    // character sorts after '.', under the title, owned by the active form.
    void ShowException(const std::exception& error);

    // Runs an event handler; a std::exception it raises ends in the error box, so
    // no C++ exception unwinds through a window procedure.
    template <class THandler>
    void HandleEvent(THandler&& handler)
    {
        try {
            std::forward<THandler>(handler)();
        } catch (const std::exception& error) {
            ShowException(error);
        }
    }

    // For the forms: a destroyed main form is no longer the main form.
    void FormDestroyed(const TForm& form) noexcept;

private:
    bool DispatchDialogMessage(MSG& message);

    std::string ApplicationTitle;
    TForm* Main = nullptr;
    bool Terminated = false;
};

// The one application object. It is never destroyed, so forms held in globals can
// be destroyed after it in any order.
extern TApplication& Application;

// The error box's text for a message: a full stop added when the last character
// sorts after '.'.
std::string ErrorBoxText(std::string_view message);
