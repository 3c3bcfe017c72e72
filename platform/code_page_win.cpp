// Byte texts of a named code page to and from the UTF-16 that the W functions take.
#include "platform/code_page.h"

#include <windows.h>

std::wstring WideFromText(std::string_view text, unsigned codePage)
{
    // Windows fails the conversion when the source length is 0, so empty text is answered before
    // the call.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // With no output buffer the call only gives the length needed, without a terminating null,
    // since the source size is explicit.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string TextFromWide(std::wstring_view text, unsigned codePage)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // Flags of 0 let a character the code page lacks become a look-alike or the default character,
    // unreported.
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}
