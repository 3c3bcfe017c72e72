// Where a replacement writes its bytes before they are moved over the target.
#include "platform/file_output_temporary.h"

#include <algorithm>
#include <atomic>
#include <chrono>

std::uint32_t TemporaryNameSeed()
{
    static std::atomic<std::uint32_t> calls{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<std::uint32_t>(now ^ (now >> 32)) * 2654435761U ^ (++calls * 40503U);
}

namespace {

// A name's length in characters as UTF-8 counts them, the bytes that do not continue
// one; at least one for a name that has bytes. A name in UTF-8 has at least that many
// UTF-16 units, which Windows limits, and bytes, which POSIX limits. In another code page
// it never counts more than the bytes, as before; in one of a byte a character it may count
// fewer, which only makes the temporary name shorter.
std::size_t CharactersIn(std::string_view name)
{
    const auto continuations = static_cast<std::size_t>(std::count_if(
        name.begin(), name.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }));
    return name.empty() ? 0 : std::max<std::size_t>(1, name.size() - continuations);
}

}  // namespace

std::string TemporaryPathBeside(std::string_view target, std::string_view separators, std::uint32_t number)
{
    const std::size_t lastSeparator = target.find_last_of(separators);
    const std::size_t folderLength = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
    const std::size_t targetNameLength = CharactersIn(target.substr(folderLength));

    // A target name shorter than the usual temporary name gets one of its own length, so
    // that the temporary path is never longer than the target's: near the limit of a
    // whole path, a longer one would fail where the target itself fits.
    constexpr std::string_view UsualName = "~vn00000.tmp";
    constexpr std::size_t UsualFirstDigit = 3;
    constexpr std::size_t UsualDigits = 5;
    const bool usual = targetNameLength >= UsualName.size() || targetNameLength == 0;
    std::string name = usual ? std::string(UsualName) : std::string(targetNameLength, '~');
    const std::size_t firstDigit = usual ? UsualFirstDigit : (targetNameLength > 1 ? 1 : 0);
    const std::size_t digits = usual ? UsualDigits : targetNameLength - firstDigit;

    // Lower case only, so that names differ on file systems that ignore case.
    static constexpr char Digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (std::size_t digit = firstDigit + digits; digit-- > firstDigit;) {
        name[digit] = Digits[number % 36];
        number /= 36;
    }

    std::string path(target.substr(0, folderLength));
    path += name;
    return path;
}
