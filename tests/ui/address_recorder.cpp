// Stands in for the handler of mailto: and http: addresses in the accessibility tests:
// appends the address it is given (its second argument) to the file named first,
// one line of UTF-8 each, and ends.
#include <windows.h>

#include <string>

#include "platform/code_page.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    const std::string line = TextFromWide(argv[2], CP_UTF8) + '\n';
    HANDLE file = CreateFileW(argv[1], FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
    return wrote && written == line.size() ? 0 : 1;
}
