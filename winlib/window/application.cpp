// The message loop with the dialog manager in every form, and the error box.
#include "winlib/window/application.h"

#include "platform/code_page.h"
#include "platform/file_output.h"

#include <commctrl.h>

// Run and ProcessMessages take messages from the thread's queue and offer each to
// DispatchDialogMessage first; what it declines is translated and dispatched as usual. Exceptions
// caught by HandleEvent end in ShowException. Main is a plain pointer to a form owned elsewhere,
// so FormDestroyed has to clear it before it dangles.
TApplication& Application = *new TApplication;

std::string ErrorBoxText(std::string_view message)
{
    std::string text(message);
    // Compared as unsigned, since a Cyrillic byte such as 0xE0 would be negative in a signed char
    // and get no full stop. "Done" becomes "Done."; "Done." and "Done!" stay as they are.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

void TApplication::Initialize()
{
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
}

void TApplication::Run()
{
    if (!Main)
        return;
    Terminated = false;
    if (!Main->Visible())
        Main->Show();
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; either ends the loop.
    while (!Terminated && GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!DispatchDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void TApplication::ProcessMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessageW has removed the quit message, so it is posted again, with its exit
            // code, for the outer loop to end on.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (!DispatchDialogMessage(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void TApplication::Terminate()
{
    Terminated = true;
    // Wakes the loop if it is waiting.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

bool TApplication::DispatchDialogMessage(MSG& message)
{
    // Thread messages, such as the WM_NULL from Terminate, have no window.
    if (!message.hwnd)
        return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (!TForm::IsForm(root))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1) {
        auto* form = static_cast<TForm*>(TControl::FromHandle(root));
        if (form && form->OnHelp && IsWindowEnabled(root)) {
            HandleEvent(form->OnHelp);
            return true;
        }
    }
    // The dialog manager moves the focus inside IsDialogMessageW, so a Tab that moved it shows
    // only by comparison.
    const HWND focusBefore = GetFocus();
    if (!IsDialogMessageW(root, &message))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetFocus() != focusBefore) {
        if (TControl* control = TControl::FromHandle(GetFocus()))
            control->FocusedByTab();
    }
    return true;
}

void TApplication::ShowException(const std::exception& error)
{
    std::wstring text = WideFromProgramText(ErrorBoxText(error.what()));
    // The one failure that leaves the new file elsewhere than asked says where it is.
    if (const auto* inOut = dynamic_cast<const EInOutError*>(&error); inOut && !inOut->KeptCopy().empty())
        text += L"\r\n" + WideFromProgramText(KeptCopyIntroduction) + WideFromText(inOut->KeptCopy(), AnsiCodePage);
    const std::wstring caption = WideFromProgramText(ApplicationTitle);
    HWND owner = GetActiveWindow();
    // With no form active, the main form owns the box, or nothing does once Main is null.
    if (!TForm::IsForm(owner))
        owner = Main ? Main->Handle() : nullptr;
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

void TApplication::FormDestroyed(const TForm& form) noexcept
{
    if (Main == &form)
        Main = nullptr;
}
