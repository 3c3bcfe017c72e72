// The replacement's file calls on Windows.
#include "platform/system_file.h"

#include <algorithm>
#include <utility>

#include <windows.h>

#include "platform/code_page.h"
#include "platform/file_output.h"
#include "platform/system_file_win.h"
#include "platform/windows_error_codes.h"

const std::string_view PathSeparators = "\\/:";
TMoveFileExFunction MoveFileExFunction = MoveFileExA;
const bool OpenFilesRefuseMoves = true;

namespace {

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// An open that only looks: closed at once, its failure the answer.
std::uint32_t TryOpen(const std::string& path, DWORD access, DWORD sharing)
{
    const HANDLE file = CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(file);
    return 0;
}

}  // namespace

// Moving a file over one that another program holds open says "access denied"; opening
// the target as a plain creation would, without truncating it, reports what that
// creation would have reported (a file held open for writing: sharing violation).
std::uint32_t InspectTarget(const std::string& path, TTargetState& state)
{
    const std::uint32_t error = TryOpen(path, GENERIC_WRITE, FILE_SHARE_READ);
    state.Exists = error != WindowsError::FileNotFound;
    return state.Exists ? error : 0;
}

// A reading open that does not share writing fails while anyone has the file open for
// writing (or shares nothing).
bool OnlyReadersHold(const std::string& path)
{
    return TryOpen(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE) == 0;
}

// A reading open that shares nothing fails while anyone has the file open. It would keep
// others out for that moment, so it is only asked once a replacement has failed.
bool HeldOpen(const std::string& path)
{
    return TryOpen(path, GENERIC_READ, 0) == WindowsError::SharingViolation;
}

// Written through, the move is on the disk once it returns.
std::uint32_t MoveOver(const std::string& from, const std::string& to)
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Move, to))
        return refused;
    if (!MoveFileExFunction(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return GetLastError();
    return 0;
}

// The move was written through: there is nothing left to flush.
std::uint32_t FlushFolderOf(const std::string&)
{
    return 0;
}

void RemoveFile(const std::string& path) noexcept
{
    DeleteFileA(path.c_str());
}

// The system's own answer, from the opened file: Wine shows a symbolic link of the Unix
// file system as the plain file it leads to, with no reparse point to look for. A path
// that names the file already, as nearly all do, is kept as it was given, so that its form
// (relative, short) is the one every step sees, as before.
std::string FinalPathOf(const std::string& path)
{
    const HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return path;
    // A device's name (NUL, which Wine takes to Z:\dev\null) is no file to write beside.
    char final[MAX_PATH + 8];
    const DWORD length = GetFileType(file) == FILE_TYPE_DISK
                             ? GetFinalPathNameByHandleA(file, final, sizeof final, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS)
                             : 0;
    CloseHandle(file);
    if (length == 0 || length >= sizeof final)
        return path;
    std::string_view found(final, length);
    std::string result;
    if (found.starts_with("\\\\?\\UNC\\"))
        result = "\\\\" + std::string(found.substr(8));
    else if (found.starts_with("\\\\?\\"))
        result = std::string(found.substr(4));
    else
        return path;
    char full[MAX_PATH];
    const DWORD fullLength = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    const bool same = fullLength > 0 && fullLength < sizeof full &&
                      CompareStringOrdinal(WideFromText(full, AnsiCodePage).c_str(), -1,
                                           WideFromText(result, AnsiCodePage).c_str(), -1, TRUE) == CSTR_EQUAL;
    return same || result.size() >= MAX_PATH ? path : result;
}

TSystemFile::~TSystemFile()
{
    if (Handle != -1)
        CloseHandle(AsHandle(Handle));  // only reached on a failure that is already being reported
}

std::uint32_t TSystemFile::CreateNew(const std::string& path, const TTargetState&)
{
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == WindowsError::AlreadyExists ? WindowsError::FileExists : error;
    }
    Handle = reinterpret_cast<std::intptr_t>(file);
    Path = path;
    return 0;
}

std::uint32_t TSystemFile::OpenInPlace(const std::string& path)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    Handle = reinterpret_cast<std::intptr_t>(file);
    Path = path;
    return 0;
}

std::string TSystemFile::ReadToEnd()
{
    std::string bytes;
    char piece[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(AsHandle(Handle), piece, sizeof piece, &read, nullptr))
            throw EInOutError(GetLastError());
        if (read == 0)
            return bytes;
        bytes.append(piece, read);
    }
}

void TSystemFile::SeekTo(std::uint64_t offset)
{
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(AsHandle(Handle), position, nullptr, FILE_BEGIN))
        throw EInOutError(GetLastError());
}

void TSystemFile::SetSize(std::uint64_t size)
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::SetSize, Path))
        throw EInOutError(refused);
    SeekTo(size);
    if (!SetEndOfFile(AsHandle(Handle)))
        throw EInOutError(GetLastError());
}

std::size_t TSystemFile::WriteSome(std::string_view bytes)
{
    constexpr std::size_t LargestWrite = std::size_t{1} << 30;
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Write, Path))
        throw EInOutError(refused);
    DWORD written = 0;
    if (!WriteFile(AsHandle(Handle), bytes.data(), static_cast<DWORD>(std::min(bytes.size(), LargestWrite)), &written,
                   nullptr))
        throw EInOutError(GetLastError());
    return written;
}

void TSystemFile::Flush()
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Flush, Path))
        throw EInOutError(refused);
    if (!FlushFileBuffers(AsHandle(Handle)))
        throw EInOutError(GetLastError());
}

// A close that the watch refuses leaves the file open, for the destructor to close.
void TSystemFile::Close()
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Close, Path))
        throw EInOutError(refused);
    if (!CloseHandle(AsHandle(std::exchange(Handle, -1))))
        throw EInOutError(GetLastError());
}
