// The Windows error codes the file layer reports, shared by both back ends and the tests
// so that every system speaks the same numbers.
#pragma once

#include <cstdint>

namespace WindowsError {

inline constexpr std::uint32_t FileNotFound = 2;
inline constexpr std::uint32_t PathNotFound = 3;
inline constexpr std::uint32_t TooManyOpenFiles = 4;
inline constexpr std::uint32_t AccessDenied = 5;
inline constexpr std::uint32_t NotEnoughMemory = 8;
inline constexpr std::uint32_t NotSameDevice = 17;
inline constexpr std::uint32_t GeneralFailure = 31;
inline constexpr std::uint32_t SharingViolation = 32;
inline constexpr std::uint32_t FileExists = 80;
inline constexpr std::uint32_t DiskFull = 112;
inline constexpr std::uint32_t InvalidName = 123;
inline constexpr std::uint32_t AlreadyExists = 183;
inline constexpr std::uint32_t FilenameExceedsRange = 206;
inline constexpr std::uint32_t FileTooLarge = 223;
inline constexpr std::uint32_t IoDevice = 1117;
inline constexpr std::uint32_t CantResolveFilename = 1921;

}  // namespace WindowsError
