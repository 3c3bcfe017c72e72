// The I/O error of the file layer and the texts the user sees for it.
#include "platform/file_output.h"

#include "platform/windows_error_codes.h"

EInOutError::EInOutError(std::uint32_t code) : std::runtime_error(InOutErrorMessage(code)), Code(code) {}

std::string InOutErrorMessage(std::uint32_t code)
{
    switch (code) {
    case WindowsError::FileNotFound:
        return "File not found";
    case WindowsError::PathNotFound:
        return "Invalid filename";
    case WindowsError::TooManyOpenFiles:
        return "Too many open files";
    case WindowsError::AccessDenied:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}
