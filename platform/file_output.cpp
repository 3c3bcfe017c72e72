// The safe replacement of a whole file, the same on every system over the calls of
// system_file.h, and the I/O error with the texts the user sees for it.
#include "platform/file_output.h"

#include <algorithm>
#include <memory>

#include "platform/file_output_temporary.h"
#include "platform/system_file.h"
#include "platform/windows_error_codes.h"

EInOutError::EInOutError(std::uint32_t code) : std::runtime_error(InOutErrorMessage(code)), Code(code) {}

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
// costs the file system a fixed amount besides its bytes; at this size the largest page
// takes two.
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

    void Flush()
    {
        WriteAll(File, std::string_view(Begin, static_cast<std::size_t>(Next - Begin)));
        Next = Begin;
    }

private:
    void MakeRoom(std::size_t size) override
    {
        if (size > LargestRoom)
            throw std::length_error("more room asked of a file's buffer than it gives");
        Flush();
    }

    // What fills a buffer or more is written from where it is.
    void PutLarge(std::string_view text) override
    {
        Flush();
        if (text.size() >= Capacity)
            return WriteAll(File, text);
        Put(text);
    }

    TSystemFile& File;
    char* Begin = nullptr;
};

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

void ReplaceFileContents(const std::string& path, const TContentWriter& write)
{
    TTargetState target;
    if (const std::uint32_t error = InspectTarget(path, target))
        throw EInOutError(error);

    const std::uint32_t seed = TemporaryNameSeed();
    for (std::uint32_t attempt = 0;; ++attempt) {
        TTemporaryName temporary(TemporaryPathBeside(path, PathSeparators, seed + attempt * 7919U));
        TSystemFile file;
        // A short target name can be one of the temporary names: it counts as taken.
        const std::uint32_t error = SameNameIgnoringCase(temporary.Get(), path)
                                        ? WindowsError::FileExists
                                        : file.CreateNew(temporary.Get(), target);
        if (error) {
            if (!file.IsOpen())
                temporary.Release();  // not ours: it was there already, or never came to be
            if (error == WindowsError::FileExists && attempt + 1 < TemporaryNameAttempts)
                continue;
            throw EInOutError(error);
        }
        TFileOutput output(file);
        write(output);
        output.Flush();
        file.Close();
        if (const std::uint32_t moveError = MoveOver(temporary.Get(), path))
            throw EInOutError(moveError);
        temporary.Release();
        return;
    }
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    ReplaceFileContents(path, [bytes](TOutputBuffer& output) { output.Put(bytes); });
}
