// The one way the window library reports a failed Win32 call: a std::system_error
// carrying the thread's last error code, which the error box then shows.
#pragma once

#include <windows.h>

#include <string>
#include <system_error>

[[noreturn]] inline void ThrowLastError(const std::string& what)
{
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}
