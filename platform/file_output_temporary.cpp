// Where a replacement writes its bytes before they are moved over the target.
#include "platform/file_output_temporary.h"

#include <atomic>
#include <chrono>

std::uint32_t TemporaryNameSeed()
{
    static std::atomic<std::uint32_t> calls{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(now ^ (now >> 32)) * 2654435761U ^ (++calls * 40503U);
}

std::string TemporaryPathBeside(std::string_view target, std::string_view separators, std::uint32_t number)
{
    const std::size_t lastSeparator = target.find_last_of(separators);
    const std::size_t folderLength = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;

    static constexpr char HexDigits[] = "0123456789abcdef";
    char name[] = "~vn00000.tmp";
    for (std::size_t digit = 7; digit >= 3; --digit) {
        name[digit] = HexDigits[number & 0xF];
        number >>= 4;
    }

    std::string path(target.substr(0, folderLength));
    path += name;
    return path;
}
