// The error code of a failed replacement, caught where the file layer throws it.
#include "tests/support/replacement_error.h"

#include "platform/file_output.h"

std::uint32_t ReplacementError(const std::string& path, const std::string& bytes)
{
    try {
        ReplaceFileContents(path, bytes);
        return 0;
    } catch (const EInOutError& error) {
        return error.ErrorCode();
    }
}
