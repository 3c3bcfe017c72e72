// The replacement's file calls on POSIX systems. errno is turned into the Windows code of
// the same failure, so that natively built tests see the messages the program shows.
#include "platform/system_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_output.h"
#include "platform/windows_error_codes.h"

const std::string_view PathSeparators = "/";
// A program that has a file open never stops it from being renamed over.
const bool OpenFilesRefuseMoves = false;

namespace {

// A missing name means a missing folder when the name was being created.
enum class TFileStep { Creation, Other };

std::uint32_t WindowsCodeFromErrno(int error, TFileStep step)
{
    using namespace WindowsError;
    switch (error) {
    case ENOENT:
        return step == TFileStep::Creation ? PathNotFound : FileNotFound;
    case ENOTDIR:
        return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return AccessDenied;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case ENOSPC:
    case EDQUOT:
        return DiskFull;
    case ENAMETOOLONG:
        return FilenameExceedsRange;
    case EBUSY:
    case ETXTBSY:
        return SharingViolation;
    case EINVAL:  // what file systems with Windows naming rules answer to a forbidden character
        return InvalidName;
    case EEXIST:
        return FileExists;
    case ENOMEM:
        return NotEnoughMemory;
    case EXDEV:
        return NotSameDevice;
    case EFBIG:
        return FileTooLarge;
    case ELOOP:
        return CantResolveFilename;
    case EIO:
        return IoDevice;
    default:
        return GeneralFailure;
    }
}

std::uint32_t LastError(TFileStep step)
{
    return WindowsCodeFromErrno(errno, step);
}

}  // namespace

// Fails as opening the target for writing would, without changing it.
std::uint32_t InspectTarget(const std::string& path, TTargetState& state)
{
    const int target = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (target < 0) {
        state.Exists = errno != ENOENT;
        return state.Exists ? LastError(TFileStep::Creation) : 0;
    }
    state.Exists = true;
    struct stat status {};
    std::uint32_t error = ::fstat(target, &status) == 0 ? 0 : LastError(TFileStep::Other);
    state.Permissions = status.st_mode & 07777;
    if (::close(target) != 0 && error == 0)
        error = LastError(TFileStep::Other);
    return error;
}

// Nothing here tells who has a file open, and nothing needs to.
bool OnlyReadersHold(const std::string&)
{
    return false;
}

bool HeldOpen(const std::string&)
{
    return false;
}

std::uint32_t MoveOver(const std::string& from, const std::string& to)
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Move, to))
        return refused;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : LastError(TFileStep::Creation);
}

// A rename is an entry of the folder, which lasts only once the folder itself is flushed.
std::uint32_t FlushFolderOf(const std::string& path)
{
    const std::size_t lastSeparator = path.find_last_of(PathSeparators);
    const std::string folder = lastSeparator == std::string::npos ? "."
                               : lastSeparator == 0              ? "/"
                                                                 : path.substr(0, lastSeparator);
    if (const std::uint32_t refused = WatchFileCall(TFileCall::FlushFolder, folder))
        return refused;
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return LastError(TFileStep::Other);
    std::uint32_t error = ::fsync(descriptor) == 0 ? 0 : LastError(TFileStep::Other);
    if (::close(descriptor) != 0 && error == 0)
        error = LastError(TFileStep::Other);
    return error;
}

void RemoveFile(const std::string& path) noexcept
{
    ::unlink(path.c_str());
}

// Only the last part of the path is followed: a link among the folders leads the move to
// the right folder by itself. A loop of links is left to the open, which reports it.
std::string FinalPathOf(const std::string& path)
{
    constexpr int LinksFollowed = 40;  // as many as the system follows in one path
    std::string final = path;
    for (int link = 0; link < LinksFollowed; ++link) {
        struct stat status {};
        if (::lstat(final.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return final;
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(final.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        const std::size_t lastSeparator = final.find_last_of(PathSeparators);
        final = target.front() == '/' || lastSeparator == std::string::npos
                    ? target
                    : final.substr(0, lastSeparator + 1) + target;
    }
    return path;
}

TSystemFile::~TSystemFile()
{
    if (Handle >= 0)
        ::close(static_cast<int>(Handle));  // only reached on a failure that is already being reported
}

std::uint32_t TSystemFile::CreateNew(const std::string& path, const TTargetState& target)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0)
        return LastError(TFileStep::Creation);
    Handle = file;
    Path = path;
    if (target.Exists && ::fchmod(file, target.Permissions) != 0)
        return LastError(TFileStep::Other);
    return 0;
}

std::uint32_t TSystemFile::OpenInPlace(const std::string& path)
{
    const int file = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return LastError(TFileStep::Other);
    Handle = file;
    Path = path;
    return 0;
}

std::string TSystemFile::ReadToEnd()
{
    std::string bytes;
    char piece[64 * 1024];
    for (;;) {
        const ssize_t read = ::read(static_cast<int>(Handle), piece, sizeof piece);
        if (read == 0)
            return bytes;
        if (read > 0)
            bytes.append(piece, static_cast<std::size_t>(read));
        else if (errno != EINTR)
            throw EInOutError(LastError(TFileStep::Other));
    }
}

void TSystemFile::SeekTo(std::uint64_t offset)
{
    if (::lseek(static_cast<int>(Handle), static_cast<off_t>(offset), SEEK_SET) < 0)
        throw EInOutError(LastError(TFileStep::Other));
}

void TSystemFile::SetSize(std::uint64_t size)
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::SetSize, Path))
        throw EInOutError(refused);
    if (::ftruncate(static_cast<int>(Handle), static_cast<off_t>(size)) != 0)
        throw EInOutError(LastError(TFileStep::Other));
}

std::size_t TSystemFile::WriteSome(std::string_view bytes)
{
    constexpr std::size_t LargestWrite = std::size_t{1} << 30;
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Write, Path))
        throw EInOutError(refused);
    for (;;) {
        const ssize_t written = ::write(static_cast<int>(Handle), bytes.data(), std::min(bytes.size(), LargestWrite));
        if (written >= 0)
            return static_cast<std::size_t>(written);
        if (errno != EINTR)
            throw EInOutError(LastError(TFileStep::Other));
    }
}

void TSystemFile::Flush()
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Flush, Path))
        throw EInOutError(refused);
    if (::fsync(static_cast<int>(Handle)) != 0)
        throw EInOutError(LastError(TFileStep::Other));
}

// A close that the watch refuses leaves the file open, for the destructor to close.
void TSystemFile::Close()
{
    if (const std::uint32_t refused = WatchFileCall(TFileCall::Close, Path))
        throw EInOutError(refused);
    if (::close(static_cast<int>(std::exchange(Handle, -1))) != 0)
        throw EInOutError(LastError(TFileStep::Other));
}
