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

// Converts one character at a time, so that missing speaks for that character alone.
std::string TextFromWide(std::wstring_view text, unsigned codePage,
                         const std::function<std::string(char32_t)>& instead)
{
    std::string narrow;
    for (std::size_t start = 0; start < text.size();) {
        // A character beyond the first 65,536 is a pair of UTF-16 units.
        const bool pair = start + 1 < text.size() && IS_HIGH_SURROGATE(text[start]) && IS_LOW_SURROGATE(text[start + 1]);
        const int units = pair ? 2 : 1;
        char bytes[8];
        BOOL missing = FALSE;
        // With best fits off, a character that has only a look-alike sets missing too.
        const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, text.data() + start, units, bytes,
                                               sizeof bytes, nullptr, &missing);
        // A surrogate pair reaches instead as one code point: in hexadecimal, D83D DE00 gives
        // 10000 + (3D << 10) + 200 = 1F600.
        if (length > 0 && !missing)
            narrow.append(bytes, static_cast<std::size_t>(length));
        else
            narrow += instead(pair ? 0x10000 + ((char32_t{text[start]} - 0xD800) << 10) + (text[start + 1] - 0xDC00)
                                   : char32_t{text[start]});
        start += static_cast<std::size_t>(units);
    }
    return narrow;
}
