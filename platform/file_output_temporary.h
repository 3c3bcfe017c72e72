// Names for the temporary file that a replacement is written to before it is moved
// over its target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/system_file.h"

// How many names a replacement tries before it gives up on finding a free one.
inline constexpr std::uint32_t TemporaryNameAttempts = 64;

// A number to start the names of one replacement from, different for every call.
std::uint32_t TemporaryNameSeed();

// A name in the target's own folder, so that the final move stays within one file
// system: the usual 12 characters, or as many as the target's own name has if that is
// fewer, so that the temporary path fits wherever the target's does. Different numbers
// give different names, as many as a short name leaves room for (36 for one or two
// characters). separators are the characters that end a folder part of a path.
std::string TemporaryPathBeside(std::string_view target, std::string_view separators, std::uint32_t number);

// Removes the temporary file on every way out but the successful move, and the one
// where it is kept as the only whole copy of the new content.
class TTemporaryName {
public:
    explicit TTemporaryName(std::string path) : Path(std::move(path)) {}
    ~TTemporaryName()
    {
        if (!Path.empty())
            RemoveFile(Path);
    }
    TTemporaryName(const TTemporaryName&) = delete;
    TTemporaryName& operator=(const TTemporaryName&) = delete;

    const std::string& Get() const noexcept { return Path; }
    void Release() noexcept { Path.clear(); }
    // Leaves the file where it is, and gives its path.
    std::string Keep() noexcept { return std::exchange(Path, {}); }

private:
    std::string Path;
};
