// The shell call behind the About window's links.
#include "winlib/dialogs/shell.h"

#include "winlib/window/system_library.h"

namespace {

// Overwrites the pointer it was called through, then forwards the same arguments, so the first
// call also opens its address and later ones skip the lookup.
HINSTANCE WINAPI ShellExecuteOnFirstUse(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                                        INT show)
{
    ShellExecuteFunction = SystemFunction<TShellExecuteFunction>(L"shell32.dll", "ShellExecuteA");
    return ShellExecuteFunction(owner, verb, file, parameters, folder, show);
}

}  // namespace

// Starts at the stub, so shell32.dll is not looked up until a link is opened.
TShellExecuteFunction ShellExecuteFunction = ShellExecuteOnFirstUse;

void OpenAddress(HWND owner, const std::string& address)
{
    ShellExecuteFunction(owner, nullptr, address.c_str(), nullptr, nullptr, SW_RESTORE);
}
