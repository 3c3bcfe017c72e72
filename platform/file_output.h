// Writing a whole file, with failures reported by their Windows error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// A failed file operation; ErrorCode() is in Windows numbering on every system. Where the
// new content could not be put at its path but is whole in a file of its own, KeptCopy()
// is that file's path; otherwise it is empty.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(std::uint32_t code, std::string keptCopy = {});
    std::uint32_t ErrorCode() const noexcept { return Code; }
    const std::string& KeptCopy() const noexcept { return KeptCopyPath; }

private:
    std::uint32_t Code;
    std::string KeptCopyPath;
};

// What the error box says before the path of a kept copy, on a line of its own.
inline constexpr std::string_view KeptCopyIntroduction = "The new page is kept in ";

// "File not found", "Invalid filename", "Too many open files", "File access denied", "I/O error %d".
std::string InOutErrorMessage(std::uint32_t code);

// Where bytes are put on their way to a file or a string: room is asked for, written
// through a pointer and taken with Advance, and handed on whenever more room is needed.
class TOutputBuffer {
public:
    // The most room that may be asked for at one time.
    static constexpr std::size_t LargestRoom = 64 * 1024;

    // At least size bytes (size <= LargestRoom) to write at the place given.
    char* Room(std::size_t size)
    {
        if (size > static_cast<std::size_t>(End - Next))
            MakeRoom(size);
        return Next;
    }
    // Takes what was written at the room's place up to end.
    void Advance(char* end) noexcept { Next = end; }
    // Text of any size.
    void Put(std::string_view text)
    {
        if (text.size() > static_cast<std::size_t>(End - Next))
            return PutLarge(text);
        std::memcpy(Next, text.data(), text.size());
        Next += text.size();
    }

protected:
    TOutputBuffer() = default;
    ~TOutputBuffer() = default;
    TOutputBuffer(const TOutputBuffer&) = delete;
    TOutputBuffer& operator=(const TOutputBuffer&) = delete;

    // Hands on what is written so far or makes the buffer larger, so that Next has size
    // bytes of room up to End.
    virtual void MakeRoom(std::size_t size) = 0;
    virtual void PutLarge(std::string_view text) = 0;

    char* Next = nullptr;
    char* End = nullptr;
};

// How many bytes a replacement gathers before it writes them out.
inline constexpr std::size_t FileBufferSize = 2 * 1024 * 1024;

// Puts a file's whole content; asked again, it puts the same bytes.
using TContentWriter = std::function<void(TOutputBuffer&)>;

// Creates or replaces the file at path (in the ANSI code page on Windows, used unchanged) with what write
// puts, written out a buffer at a time as it fills. The new content is written beside
// the target and moved over it only once complete and on the disk, so a failure (of the
// file or of write itself) leaves the previous file as it was and no partial file
// anywhere, and a power cut leaves one of the two whole. Where the move must be flushed
// apart (POSIX), a failure of that flush is reported with the new file in place, as it
// may not last. A path that leads through a symbolic link replaces the file the link leads
// to, and the link stays. Throws EInOutError.
//
// Two targets that a plain creation could write are written over in place instead, as the
// safe replacement cannot be made beside them: one in a folder that refuses new files, and
// one that a reader keeps open, sharing writing, so that the move over it is refused. The
// new content is made whole in memory first (write is asked once more for the second), and
// the previous content is kept in memory until the new one is on the disk: after any
// failure it is written back, so the target holds one of the two whole. Only a power cut
// in the middle may leave it mixed. For the second target the whole new content also
// stays on the disk beside it until the target is whole again; if even the previous
// content cannot be put back, it stays there, and the error's KeptCopy() names it.
void ReplaceFileContents(const std::string& path, const TContentWriter& write);

// The same with bytes that are ready; they are written as they stand, copied only for a
// write in place.
void ReplaceFileContents(const std::string& path, std::string_view bytes);
