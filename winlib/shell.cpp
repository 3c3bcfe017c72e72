// The shell call behind the About window's links.
#include "winlib/shell.h"

void OpenAddress(HWND owner, const std::string& address)
{
    ShellExecuteFunction(owner, nullptr, address.c_str(), nullptr, nullptr, SW_RESTORE);
}
