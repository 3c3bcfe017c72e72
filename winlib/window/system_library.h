// Functions of system DLLs that only some uses need (comdlg32 for the common dialogs,
// shell32 for the links, ole32, oleaut32 and oleacc for screen readers), looked up on
// first use: loading those DLLs at start-up costs about as much as making the main window.
#pragma once

#include <windows.h>

// The address of a function exported by a DLL of the system folder, which is loaded
// and kept loaded for the rest of the process. Throws std::system_error.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* function);

template <class TFunction>
TFunction SystemFunction(const wchar_t* library, const char* function)
{
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(SystemLibraryFunction(library, function)));
}
