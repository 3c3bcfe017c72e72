// Writing a whole file, with failures reported by their Windows error code.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A failed file operation; ErrorCode() is in Windows numbering on every system.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(std::uint32_t code);
    std::uint32_t ErrorCode() const noexcept { return Code; }

private:
    std::uint32_t Code;
};

// "File not found", "Invalid filename", "Too many open files", "File access denied", "I/O error %d".
std::string InOutErrorMessage(std::uint32_t code);

// Creates or replaces the file at path (Windows-1251, used unchanged) with bytes. The new
// content is written beside the target and moved over it only once complete, so a failure
// leaves the previous file as it was and no partial file anywhere. Throws EInOutError.
void ReplaceFileContents(const std::string& path, std::string_view bytes);
