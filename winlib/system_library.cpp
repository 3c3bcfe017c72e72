#include "winlib/system_library.h"

#include <string>
#include <system_error>

FARPROC SystemLibraryFunction(const wchar_t* library, const char* function)
{
    // Only the system folder: a DLL of the same name beside the program or in the
    // current folder is never loaded in its place.
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!module)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "LoadLibraryExW");
    FARPROC address = GetProcAddress(module, function);
    if (!address)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                std::string("GetProcAddress ") + function);
    return address;
}
