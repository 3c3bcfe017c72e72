// The safe replacement of a whole file, the same on every system over the calls of
// system_file.h, and the I/O error with the texts the user sees for it.
#include "platform/file_output.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

#include "platform/file_output_temporary.h"
#include "platform/glance_wait.h"
#include "platform/system_file.h"
#include "platform/windows_error_codes.h"

EInOutError::EInOutError(std::uint32_t code, std::string keptCopy)
    : std::runtime_error(InOutErrorMessage(code)), Code(code), KeptCopyPath(std::move(keptCopy))
{
}

std::string InOutErrorMessage(std::uint32_t code)
{
    switch (code) {
    case WindowsError::FileNotFound:
        return "File not found";
    case WindowsError::PathNotFound:
        return "Invalid filename";
    case WindowsError::TooManyOpenFiles:
        return "Too many open files";
    case WindowsError::AccessDenied:
        return "File access denied";
    default:
        return "I/O error " + std::to_string(code);
    }
}

namespace {

void WriteAll(TSystemFile& file, std::string_view bytes)
{
    while (!bytes.empty()) {
        // A nearly full disk may take part of a write and still report success: the rest
        // goes in the next round, whose failure names the cause. A write that takes
        // nothing and fails nothing would otherwise go round for ever.
        const std::size_t written = file.WriteSome(bytes);
        if (written == 0)
            throw EInOutError(WindowsError::DiskFull);
        bytes.remove_prefix(written);
    }
}

// The bytes of one file on their way to it: gathered in a buffer of fixed size, which is
// written out whenever it cannot take the next piece. The buffer is made once for each
// thread and kept, so that its memory is not made afresh for every file. Every write
// costs the file system more than its bytes, and a write between two stretches of putting
// costs more again; at this size the largest page goes to the file in one.
class TFileOutput final : public TOutputBuffer {
public:
    static constexpr std::size_t Capacity = FileBufferSize;
    static_assert(Capacity >= LargestRoom);

    explicit TFileOutput(TSystemFile& file) : File(file)
    {
        thread_local const std::unique_ptr<char[]> buffer(new char[Capacity]);
        Begin = buffer.get();
        Next = Begin;
        End = Begin + Capacity;
    }

    void WriteOut()
    {
        WriteAll(File, std::string_view(Begin, static_cast<std::size_t>(Next - Begin)));
        Next = Begin;
    }

private:
    void MakeRoom(std::size_t size) override
    {
        if (size > LargestRoom)
            throw std::length_error("more room asked of a file's buffer than it gives");
        WriteOut();
    }

    // What fills a buffer or more is written from where it is.
    void PutLarge(std::string_view text) override
    {
        WriteOut();
        if (text.size() >= Capacity)
            return WriteAll(File, text);
        Put(text);
    }

    TSystemFile& File;
    char* Begin = nullptr;
};

static_assert(std::accumulate(GlancePauses.begin(), GlancePauses.end(), std::chrono::milliseconds{0}) <=
              GlanceWaitLimit);

TWaitClock& CurrentWaitClock()
{
    static TWaitClock clock{[] { return std::chrono::steady_clock::now(); },
                            [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }};
    return clock;
}

// The waits of one replacement, shared by all its steps.
class TGlanceWait {
public:
    // Waits before the next try; false once the pauses or the time are used up.
    bool Next()
    {
        const TWaitClock& clock = CurrentWaitClock();
        const auto now = clock.Now();
        if (Used == 0)
            Deadline = now + GlanceWaitLimit;
        if (Used == GlancePauses.size() || now >= Deadline)
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - now);
        clock.Pause(std::min(GlancePauses[Used++], left));
        return true;
    }

private:
    std::size_t Used = 0;
    std::chrono::steady_clock::time_point Deadline;
};

// Fails as a plain creation would. A holder that only reads is waited for, and tried once
// more when the wait is used up, in case it has just let go; one that writes keeps the
// file, so its sharing violation is reported at once.
TTargetState CheckTarget(const std::string& path, TGlanceWait& wait)
{
    bool lastTry = false;
    for (;;) {
        TTargetState target;
        const std::uint32_t error = InspectTarget(path, target);
        if (error == 0)
            return target;
        if (error != WindowsError::SharingViolation || !OnlyReadersHold(path) || lastTry)
            throw EInOutError(error);
        lastTry = !wait.Next();
    }
}

// A holder that allows others to write passes the check but still refuses the move.
// False if it does not let go: the target is then written in place, as a plain creation
// would write it. Once the wait is used up the move is tried once more, unless the target
// is held still: a holder that glanced at it and has just let go must not fail the save.
bool MoveOverTarget(const std::string& from, const std::string& to, TGlanceWait& wait)
{
    bool lastTry = false;
    for (;;) {
        const std::uint32_t error = MoveOver(from, to);
        if (error == 0)
            return true;
        const bool refused =
            OpenFilesRefuseMoves && (error == WindowsError::AccessDenied || error == WindowsError::SharingViolation);
        if (!refused)
            throw EInOutError(error);
        if (wait.Next())
            continue;
        if (HeldOpen(to))
            return false;
        if (std::exchange(lastTry, true))
            throw EInOutError(error);
    }
}

// All that write puts, on the disk once this returns.
void WriteWhole(TSystemFile& file, const TContentWriter& write)
{
    TFileOutput output(file);
    write(output);
    output.WriteOut();
    file.Flush();
    file.Close();
}

// The whole content in memory, for a write in place: its size is known, and a writer that
// fails has failed before the target is touched.
class TMemoryOutput final : public TOutputBuffer {
public:
    std::string Take()
    {
        Bytes.resize(Used());
        Next = End = nullptr;
        return std::move(Bytes);
    }

private:
    std::size_t Used() const noexcept { return Next ? static_cast<std::size_t>(Next - Bytes.data()) : 0; }

    void Grow(std::size_t size)
    {
        const std::size_t used = Used();
        Bytes.resize(std::max(Bytes.size() * 2, used + size));
        Next = Bytes.data() + used;
        End = Bytes.data() + Bytes.size();
    }

    void MakeRoom(std::size_t size) override
    {
        if (size > LargestRoom)
            throw std::length_error("more room asked of a file's buffer than it gives");
        Grow(std::max(size, FileBufferSize));
    }

    void PutLarge(std::string_view text) override
    {
        Grow(text.size());
        Put(text);
    }

    std::string Bytes;
};

std::string ContentOf(const TContentWriter& write)
{
    TMemoryOutput output;
    write(output);
    return output.Take();
}

// The new content over the previous one in the same file, standing where reading it left
// off. A longer content takes its room first, by writing its part beyond the previous end:
// a full disk then fails before a byte of the previous content is changed. A size set
// ahead would not do: it takes no room under Wine, and leaves a hole elsewhere. Only a
// shorter content needs its size set, at the end.
void Overwrite(TSystemFile& file, std::string_view content, std::size_t previousSize)
{
    if (content.size() > previousSize)
        WriteAll(file, content.substr(previousSize));
    file.SeekTo(0);
    WriteAll(file, content.substr(0, std::min(content.size(), previousSize)));
    if (content.size() < previousSize)
        file.SetSize(content.size());
    file.Flush();
}

// Puts the previous content back after a failure, and has it on the disk; false if that
// fails too.
bool Restore(TSystemFile& file, std::string_view previous) noexcept
{
    try {
        file.SeekTo(0);
        WriteAll(file, previous);
        file.SetSize(previous.size());
        file.Flush();
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

// How a write in place failed: with its code, and whether the target still holds a whole
// content, the previous one put back or the new one on the disk.
struct TInPlaceFailure {
    std::uint32_t Code;
    bool TargetWhole;
};

// Where the safe replacement cannot be made but the target itself may be written: it is
// written over in place, as a plain creation would, and fails as that would. What it held
// is kept in memory first and put back on any failure.
std::optional<TInPlaceFailure> WriteInPlace(const std::string& path, const TContentWriter& write)
{
    const std::string content = ContentOf(write);
    TSystemFile file;
    if (const std::uint32_t error = file.OpenInPlace(path))
        return TInPlaceFailure{error, true};
    std::string previous;
    try {
        previous = file.ReadToEnd();
    } catch (const EInOutError& error) {
        return TInPlaceFailure{error.ErrorCode(), true};
    }
    try {
        Overwrite(file, content, previous.size());
    } catch (const EInOutError& error) {
        return TInPlaceFailure{error.ErrorCode(), Restore(file, previous)};
    }
    try {
        file.Close();  // the new content is on the disk already
    } catch (const EInOutError& error) {
        return TInPlaceFailure{error.ErrorCode(), true};
    }
    return std::nullopt;
}

// Case is compared as the file systems of Windows ignore it; elsewhere this only passes
// over a few more names.
bool SameNameIgnoringCase(std::string_view left, std::string_view right)
{
    const auto lower = [](char character) {
        return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
    };
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

TWaitClock ReplaceWaitClock(TWaitClock clock)
{
    return std::exchange(CurrentWaitClock(), std::move(clock));
}

void ReplaceFileContents(const std::string& givenPath, const TContentWriter& write)
{
    // A symbolic link stays one: the file it leads to is the one replaced, beside itself.
    const std::string path = FinalPathOf(givenPath);
    TGlanceWait wait;
    const TTargetState target = CheckTarget(path, wait);

    const std::uint32_t seed = TemporaryNameSeed();
    for (std::uint32_t attempt = 0;; ++attempt) {
        TTemporaryName temporary(TemporaryPathBeside(path, PathSeparators, seed + attempt * 7919U));
        TSystemFile file;
        // A short target name can be one of the temporary names: it counts as taken.
        const std::uint32_t error = SameNameIgnoringCase(temporary.Get(), path)
                                        ? WindowsError::FileExists
                                        : file.CreateNew(temporary.Get(), target);
        if (error) {
            const bool made = file.IsOpen();
            if (!made)
                temporary.Release();  // not ours: it was there already, or never came to be
            if (error == WindowsError::FileExists && attempt + 1 < TemporaryNameAttempts)
                continue;
            // A folder that takes no new file may still let its page be written.
            if (error == WindowsError::AccessDenied && !made && target.Exists) {
                if (const auto failure = WriteInPlace(path, write))
                    throw EInOutError(failure->Code);
                return;
            }
            throw EInOutError(error);
        }
        // Moved over the target before its bytes are on the disk, the file could be
        // empty after a power cut, and the previous page lost with it.
        WriteWhole(file, write);
        if (!MoveOverTarget(temporary.Get(), path, wait)) {
            // The temporary file, whole and on the disk, is only removed once the target
            // is whole again; where it is not, it is the one whole copy of the new content.
            const auto failure = WriteInPlace(path, write);
            if (failure && !failure->TargetWhole)
                throw EInOutError(failure->Code, temporary.Keep());
            if (failure)
                throw EInOutError(failure->Code);
            return;
        }
        temporary.Release();
        // The new page is in place now, but a move that may not last is still reported.
        if (const std::uint32_t folderError = FlushFolderOf(path))
            throw EInOutError(folderError);
        return;
    }
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    ReplaceFileContents(path, [bytes](TOutputBuffer& output) { output.Put(bytes); });
}
