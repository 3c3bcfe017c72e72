// Drives the modal dialogs the windows open (open file, font, error box) the way a
// user would, from a thread timer that runs inside the dialog's own message loop.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/process_windows.h"

// While alive, looks every few milliseconds for a visible dialog (#32770) of this
// thread and hands it to the step; the step returns true once it has done its work
// (typically posting IDOK or IDCANCEL). Each step runs once per dialog that appears,
// in order. A dialog still open when the steps are used up or the guard time is over
// is cancelled, so a test that goes wrong fails instead of hanging.
class TDialogScript {
public:
    using TStep = std::function<bool(HWND dialog)>;

    explicit TDialogScript(std::initializer_list<TStep> steps);
    ~TDialogScript();
    TDialogScript(const TDialogScript&) = delete;
    TDialogScript& operator=(const TDialogScript&) = delete;

    // All steps ran to completion and no dialog had to be cancelled.
    bool Finished() const { return NextStep == Steps.size() && !Cancelled; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    std::vector<TStep> Steps;
    std::size_t NextStep = 0;
    HWND CurrentDialog = nullptr;
    DWORD StartTicks;
    bool Cancelled = false;
    UINT_PTR Timer;
};

std::wstring ItemText(HWND dialog, int id);

// Dialog helpers that act as the user would. A press is the command the button sends;
// a click is the mouse's, posted to the button itself, which then sends the command (a
// check box toggles first).
void PressButton(HWND dialog, int id);
void ClickButton(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::wstring& text);
// Selects the combo box entry matching the text and tells the dialog, as a click would.
bool SelectComboText(HWND dialog, int id, const std::wstring& text);
// Selects the combo box entry whose item data satisfies the test.
bool SelectComboData(HWND dialog, int id, const std::function<bool(LRESULT)>& matches);
void SetCheck(HWND dialog, int id, bool checked);

// What the user does with one dialog, ending with a press of OK or Cancel.
using TDialogAction = std::function<void(HWND dialog)>;
// The step that does the action with the dialog that opens.
TDialogScript::TStep Act(TDialogAction action);
void Confirm(HWND dialog);  // presses OK
void Cancel(HWND dialog);   // presses Cancel
// The step that types the name into the open dialog's file name box and confirms.
TDialogScript::TStep ConfirmFileName(const std::wstring& name);
