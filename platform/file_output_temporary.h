// Names for the temporary file that a replacement is written to before it is moved
// over its target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// How many names a replacement tries before it gives up on finding a free one.
inline constexpr std::uint32_t TemporaryNameAttempts = 64;

// A short name in the target's own folder, so that the final move stays within one
// file system and a long target name cannot push the temporary one over the length
// limit of a name. separators are the characters that end a folder part of a path.
std::string TemporaryPathBeside(std::string_view target, std::string_view separators, std::uint32_t number);

// Deletes a file, a failure ignored: only ever a temporary file that is being given up.
void RemoveTemporaryFile(const std::string& path) noexcept;

// Removes the temporary file on every way out but the successful move.
class TTemporaryName {
public:
    explicit TTemporaryName(std::string path) : Path(std::move(path)) {}
    ~TTemporaryName()
    {
        if (!Path.empty())
            RemoveTemporaryFile(Path);
    }
    TTemporaryName(const TTemporaryName&) = delete;
    TTemporaryName& operator=(const TTemporaryName&) = delete;

    const std::string& Get() const noexcept { return Path; }
    void Release() noexcept { Path.clear(); }

private:
    std::string Path;
};
