// Whole-file replacement on POSIX systems. errno is turned into the Windows code of the
// same failure, so that natively built tests see the messages the program shows.
#include "platform/file_output.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_output_temporary.h"
#include "platform/windows_error_codes.h"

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

[[noreturn]] void ThrowErrno(TFileStep step)
{
    throw EInOutError(WindowsCodeFromErrno(errno, step));
}

class TDescriptor {
public:
    explicit TDescriptor(int descriptor) : Descriptor(descriptor) {}
    ~TDescriptor()
    {
        if (Descriptor >= 0)
            ::close(Descriptor);  // only reached on a failure that is already being reported
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const noexcept { return Descriptor; }
    bool IsOpen() const noexcept { return Descriptor >= 0; }

    void Close()
    {
        if (::close(std::exchange(Descriptor, -1)) != 0)
            ThrowErrno(TFileStep::Other);
    }

private:
    int Descriptor;
};

// Fails as opening the target for writing would, without changing it. A target that
// does not exist yet is no failure. Gives the permission bits of an existing target.
bool CheckTargetWritable(const std::string& path, mode_t& existingMode)
{
    TDescriptor target(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!target.IsOpen()) {
        if (errno == ENOENT)
            return false;
        ThrowErrno(TFileStep::Creation);
    }
    struct stat status {};
    if (::fstat(target.Get(), &status) != 0)
        ThrowErrno(TFileStep::Other);
    existingMode = status.st_mode & 07777;
    target.Close();
    return true;
}

std::uint32_t TemporaryNameSeed()
{
    static std::uint32_t calls = 0;
    return static_cast<std::uint32_t>(::getpid()) * 2654435761U ^ static_cast<std::uint32_t>(std::time(nullptr)) ^
           (++calls * 40503U);
}

void WriteAll(const TDescriptor& file, std::string_view bytes)
{
    constexpr std::size_t LargestWrite = std::size_t{1} << 30;
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.Get(), bytes.data(), std::min(bytes.size(), LargestWrite));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(TFileStep::Other);
        }
        if (written == 0)
            throw EInOutError(WindowsError::DiskFull);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

void RemoveTemporaryFile(const std::string& path) noexcept
{
    ::unlink(path.c_str());
}

void ReplaceFileContents(const std::string& path, std::string_view bytes)
{
    mode_t existingMode = 0;
    const bool targetExists = CheckTargetWritable(path, existingMode);

    const std::uint32_t seed = TemporaryNameSeed();
    for (std::uint32_t attempt = 0;; ++attempt) {
        TTemporaryName temporary(TemporaryPathBeside(path, "/", seed + attempt * 7919U));
        TDescriptor file(::open(temporary.Get().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
        if (!file.IsOpen()) {
            const int error = errno;
            temporary.Release();  // not ours: it was there already, or never came to be
            if (error == EEXIST && attempt + 1 < TemporaryNameAttempts)
                continue;
            throw EInOutError(WindowsCodeFromErrno(error, TFileStep::Creation));
        }
        if (targetExists && ::fchmod(file.Get(), existingMode) != 0)
            ThrowErrno(TFileStep::Other);
        WriteAll(file, bytes);
        file.Close();
        if (::rename(temporary.Get().c_str(), path.c_str()) != 0)
            ThrowErrno(TFileStep::Creation);
        temporary.Release();
        return;
    }
}
