// Messages for failed common dialogs.
#include "winlib/common_dialog_error.h"

#include <commdlg.h>
#include <cderr.h>

#include <cstdio>

#include "winlib/system_library.h"

// The dialog library keeps this code for the latest common dialog call, so ask right after a
// dialog returns false and before opening another. Zero then means the user cancelled.
DWORD LastCommonDialogError()
{
    // The static is initialised on the first call only, so the lookup runs once and later calls
    // reuse the pointer.
    static const auto extendedError = SystemFunction<DWORD(WINAPI*)()>(L"comdlg32.dll", "CommDlgExtendedError");
    return extendedError();
}

// Zero has no case of its own and would come out as "unknown failure", so rule out a cancel before
// asking for a text.
std::string CommonDialogErrorText(DWORD code)
{
    switch (code) {
    case CDERR_STRUCTSIZE: return "invalid structure size";
    case CDERR_INITIALIZATION: return "could not initialise, probably out of memory";
    case CDERR_NOTEMPLATE: return "template missing";
    case CDERR_NOHINSTANCE: return "instance handle missing";
    case CDERR_LOADSTRFAILURE: return "could not load a string";
    case CDERR_FINDRESFAILURE: return "could not find a resource";
    case CDERR_LOADRESFAILURE: return "could not load a resource";
    case CDERR_LOCKRESFAILURE: return "could not lock a resource";
    case CDERR_MEMALLOCFAILURE: return "out of memory";
    case CDERR_MEMLOCKFAILURE: return "could not lock memory";
    case CDERR_NOHOOK: return "hook procedure missing";
    case CDERR_REGISTERMSGFAIL: return "could not register a window message";
    case CFERR_NOFONTS: return "no fonts installed";
    case CFERR_MAXLESSTHANMIN: return "maximum size below the minimum";
    case FNERR_SUBCLASSFAILURE: return "could not subclass the list box";
    case FNERR_INVALIDFILENAME: return "invalid file name";
    case FNERR_BUFFERTOOSMALL: return "file name too long";
    default: return "unknown failure";
    }
}

namespace {

std::string Message(const std::string& dialogName, DWORD code)
{
    // Room for "0x", the eight hex digits a DWORD can need and the terminator, 11 bytes in all.
    // Shorter codes are padded to four digits, so 1 is written 0x0001.
    char number[16];
    std::snprintf(number, sizeof number, "0x%04lX", static_cast<unsigned long>(code));
    return "The " + dialogName + " failed: " + CommonDialogErrorText(code) + " (error " + number + ")";
}

}  // namespace

// The base class is built before Code, so the message is made from the parameter; the member has
// no value yet at that point.
ECommonDialogError::ECommonDialogError(const std::string& dialogName, DWORD code)
    : std::runtime_error(Message(dialogName, code)), Code(code)
{
}
