// Whole-file replacement on Windows: the bytes go to a temporary file beside the target,
// which is moved over the target only once it is complete.
#include "platform/file_output.h"

#include <algorithm>
#include <utility>

#include <windows.h>

#include "platform/file_output_temporary.h"
#include "platform/windows_error_codes.h"

namespace {

[[noreturn]] void ThrowLastError()
{
    throw EInOutError(GetLastError());
}

class THandle {
public:
    explicit THandle(HANDLE handle) : Handle(handle) {}
    ~THandle()
    {
        if (IsOpen())
            CloseHandle(Handle);  // only reached on a failure that is already being reported
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;

    HANDLE Get() const noexcept { return Handle; }
    bool IsOpen() const noexcept { return Handle != INVALID_HANDLE_VALUE; }

    void Close()
    {
        if (!CloseHandle(std::exchange(Handle, INVALID_HANDLE_VALUE)))
            ThrowLastError();
    }

private:
    HANDLE Handle;
};

// Moving a file over one that another program holds open says "access denied"; opening
// the target as a plain creation would, without truncating it, reports what that
// creation would have reported (a file held open for writing: sharing violation).
// A target that does not exist yet is no failure.
void CheckTargetWritable(const std::string& path)
{
    THandle target(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!target.IsOpen()) {
        const DWORD error = GetLastError();
        if (error == WindowsError::FileNotFound)
            return;
        throw EInOutError(error);
    }
    target.Close();
}

std::uint32_t TemporaryNameSeed()
{
    static std::uint32_t calls = 0;
    return GetCurrentProcessId() * 2654435761U ^ GetTickCount() ^ (++calls * 40503U);
}

void WriteAll(const THandle& file, std::string_view bytes)
{
    constexpr std::size_t LargestWrite = std::size_t{1} << 30;
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min(bytes.size(), LargestWrite));
        if (!WriteFile(file.Get(), bytes.data(), chunk, &written, nullptr))
            ThrowLastError();
        // A nearly full disk may take part of a write and still report success: the rest
        // goes in the next round, whose failure names the cause. A write that takes
        // nothing and fails nothing would otherwise go round for ever.
        if (written == 0)
            throw EInOutError(WindowsError::DiskFull);
        bytes.remove_prefix(written);
    }
}

}  // namespace

void RemoveTemporaryFile(const std::string& path) noexcept
{
    DeleteFileA(path.c_str());
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    CheckTargetWritable(path);

    const std::uint32_t seed = TemporaryNameSeed();
    for (std::uint32_t attempt = 0;; ++attempt) {
        TTemporaryName temporary(TemporaryPathBeside(path, "\\/:", seed + attempt * 7919U));
        THandle file(CreateFileA(temporary.Get().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.IsOpen()) {
            const DWORD error = GetLastError();
            temporary.Release();  // not ours: it was there already, or never came to be
            const bool nameTaken = error == WindowsError::FileExists || error == WindowsError::AlreadyExists;
            if (nameTaken && attempt + 1 < TemporaryNameAttempts)
                continue;
            throw EInOutError(error);
        }
        WriteAll(file, bytes);
        file.Close();
        if (!MoveFileExA(temporary.Get().c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            ThrowLastError();
        temporary.Release();
        return;
    }
}
