// Driving the common dialogs and message boxes from inside their modal loops.
#include "tests/support/dialog_script.h"

#include <dlgs.h>

#include <utility>
#include <vector>

#include "tests/support/user_input.h"

namespace {

constexpr UINT TickMilliseconds = 15;
constexpr DWORD GuardMilliseconds = 8000;

// A timer callback gets no pointer to its owner, so Tick finds the script here; only one script
// can be active at a time.
TDialogScript* RunningScript = nullptr;

}  // namespace

// A timer without a window is delivered by whichever message loop the thread is running, a
// dialog's modal loop included. Tick cannot come before the body has set RunningScript, as no
// messages are dispatched in between.
TDialogScript::TDialogScript(std::initializer_list<TStep> steps)
    : Steps(steps), StartTicks(GetTickCount()), Timer(SetTimer(nullptr, 0, TickMilliseconds, Tick))
{
    RunningScript = this;
}

TDialogScript::~TDialogScript()
{
    KillTimer(nullptr, Timer);
    RunningScript = nullptr;
}

void CALLBACK TDialogScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    // A WM_TIMER already queued when KillTimer is called can still arrive after the script is
    // gone.
    if (RunningScript)
        RunningScript->OnTick();
}

void TDialogScript::OnTick()
{
    HWND dialog = FindThreadDialog();
    if (!dialog)
        return;
    // Unsigned subtraction stays right when the tick count wraps. The time runs from construction
    // over all steps together and restarts only after a cancel.
    const bool overdue = GetTickCount() - StartTicks > GuardMilliseconds;
    if (dialog == CurrentDialog && !overdue)  // the last step's dialog is still closing
        return;
    // Also keeps Steps[NextStep] below within range. Once Cancelled is set it stays so, and
    // Finished can no longer be true.
    if (overdue || NextStep == Steps.size()) {
        Cancelled = true;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        CurrentDialog = dialog;
        StartTicks = GetTickCount();  // give the cancel time before trying again
        return;
    }
    // A step that returns false leaves both fields alone and is tried again on the next tick.
    if (Steps[NextStep](dialog)) {
        CurrentDialog = dialog;
        ++NextStep;
    }
}

std::wstring ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

void PressButton(HWND dialog, int id)
{
    // Posted, not sent, so the step returns to OnTick before the dialog handles the command and
    // perhaps closes.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ClickButton(HWND dialog, int id)
{
    PostClick(GetDlgItem(dialog, id));
}

void SetItemText(HWND dialog, int id, const std::wstring& text)
{
    SetDlgItemTextW(dialog, id, text.c_str());
}

namespace {

void NotifySelectionChange(HWND dialog, int id)
{
    // CB_SETCURSEL does not notify the parent itself. Sending makes the dialog react before the
    // helper returns.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace

bool SelectComboText(HWND dialog, int id, const std::wstring& text)
{
    HWND combo = GetDlgItem(dialog, id);
    // Starting from -1 searches the whole list, and the entire entry must match, though not its
    // letter case.
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(text.c_str()));
    if (index == CB_ERR)
        return false;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifySelectionChange(dialog, id);
    return true;
}

bool SelectComboData(HWND dialog, int id, const std::function<bool(LRESULT)>& matches)
{
    HWND combo = GetDlgItem(dialog, id);
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        // The first match wins; an empty list gives false and sends no notification.
        if (matches(SendMessageW(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0))) {
            SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            NotifySelectionChange(dialog, id);
            return true;
        }
    }
    return false;
}

void SetCheck(HWND dialog, int id, bool checked)
{
    // BM_SETCHECK sends no BN_CLICKED, so the command follows by hand, after the new state is
    // there for the dialog to read.
    SendDlgItemMessageW(dialog, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

TDialogScript::TStep Act(TDialogAction action)
{
    return [action = std::move(action)](HWND dialog) {
        action(dialog);
        // Reports the work as done whatever the action did, so it runs for one dialog only.
        return true;
    };
}

void Confirm(HWND dialog)
{
    PressButton(dialog, IDOK);
}

void Cancel(HWND dialog)
{
    PressButton(dialog, IDCANCEL);
}

TDialogScript::TStep ConfirmFileName(const std::wstring& name)
{
    // The name is captured by value because the step runs later, from the timer, when the caller's
    // string may be gone.
    return Act([name](HWND dialog) {
        SetItemText(dialog, cmb13, name);
        Confirm(dialog);
    });
}
