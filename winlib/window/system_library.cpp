// Loading a system DLL's function on first use.
#include "winlib/window/system_library.h"

#include <string>

#include "winlib/window/last_error.h"

FARPROC SystemLibraryFunction(const wchar_t* library, const char* function)
{
    // Only the system folder: a DLL of the same name beside the program or in the
    // current folder is never loaded in its place.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        ThrowLastError("LoadLibraryExW");
    FARPROC address = GetProcAddress(module, function);
    if (!address)
        ThrowLastError(std::string("GetProcAddress ") + function);
    return address;
}
