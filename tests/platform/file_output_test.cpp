// The file layer on ordinary places and on real places where writing fails: each failure
// must carry its Windows code and message, keep the previous file and leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "platform/file_output.h"
#include "platform/file_output_temporary.h"
#include "platform/system_file.h"
#include "platform/windows_error_codes.h"
#include "tests/support/replacement_error.h"
#include "tests/support/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/system_file_win.h"
#include "tests/support/seam.h"
#else
#include <fcntl.h>
#include <climits>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string Utf8(const char8_t* text)
{
    return reinterpret_cast<const char*>(text);
}

// Larger than the small file system of the full-disk case and than several of the file
// buffers a replacement writes out, and every byte value in it, so that a write
// translating line ends would show.
const std::string& LargeContents()
{
    static const std::string bytes = [] {
        std::string text(4 * FileBufferSize + 12'345, '\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
        return text;
    }();
    return bytes;
}

// Puts bytes in pieces of every kind a writer uses, crossing the file buffer's edges at
// odd places: room written through a pointer until the buffer has been written out,
// then texts of growing size up to ones larger than the whole buffer.
void PutInPieces(TOutputBuffer& output, std::string_view bytes)
{
    constexpr std::size_t RoomPiece = 30'001;
    for (std::size_t piece = 0; piece < FileBufferSize / RoomPiece + 2 && !bytes.empty(); ++piece) {
        const std::string_view part = bytes.substr(0, RoomPiece);
        char* room = output.Room(part.size());
        std::memcpy(room, part.data(), part.size());
        output.Advance(room + part.size());
        bytes.remove_prefix(part.size());
    }
    for (std::size_t piece = 1; !bytes.empty(); piece = piece * 3 + 1) {
        const std::string_view part = bytes.substr(0, piece);
        output.Put(part);
        bytes.remove_prefix(part.size());
    }
}

// The two ways to give a replacement its content.
struct TContentWay {
    const char* Name;
    std::function<void(const std::string& path, const std::string& bytes)> Replace;
};

const TContentWay ContentWays[] = {
    {"ReadyBytes", [](const std::string& path, const std::string& bytes) { ReplaceFileContents(path, bytes); }},
    {"Pieces",
     [](const std::string& path, const std::string& bytes) {
         ReplaceFileContents(path, [&](TOutputBuffer& output) { PutInPieces(output, bytes); });
     }},
};

// Names where two byte strings part, without printing megabytes of them.
testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    const auto firstDifference = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, the first difference at byte "
                                       << (firstDifference.first - actual.begin());
}

template <typename TCase>
std::string CaseName(const testing::TestParamInfo<TCase>& param)
{
    return param.param.Name;
}

TEST(InOutError, CarriesTheCodeAndTheMessageTheUserSees)
{
    const struct {
        std::uint32_t Code;
        const char* Message;
    } cases[] = {
        {2, "File not found"},  {3, "Invalid filename"},  {4, "Too many open files"}, {5, "File access denied"},
        {0, "I/O error 0"},     {32, "I/O error 32"},     {112, "I/O error 112"},      {123, "I/O error 123"},
        {206, "I/O error 206"}, {1117, "I/O error 1117"},
    };
    for (const auto& c : cases) {
        const EInOutError error(c.Code);
        EXPECT_EQ(error.ErrorCode(), c.Code);
        EXPECT_STREQ(error.what(), c.Message);
        EXPECT_EQ(InOutErrorMessage(c.Code), c.Message);
    }
}

TEST(TemporaryPath, IsInTheTargetsFolderAndNoLongerThanItsName)
{
    const struct {
        std::string Target;
        const char* Separators;
        std::uint32_t Number;
        std::string Expected;
    } cases[] = {
        {"C:\\out\\page.htm.bak", "\\/:", 42, "C:\\out\\~vn00016.tmp"},
        {"C:\\out\\page1234.htm", "\\/:", 36 * 36 - 1, "C:\\out\\~vn000zz.tmp"},  // as long as usual
        {"C:page.htm", "\\/:", 42, "C:~0000016"},  // relative to the drive's current folder
        {"C:/mixed\\folder/page", "\\/:", 0xfedcba, "C:/mixed\\folder/~zui"},
        {"/tmp/x/a.htm", "/", 36 * 36 * 36 * 36 + 1, "/tmp/x/~0001"},  // the highest digit falls off
        {"/tmp/x/ab", "/", 35, "/tmp/x/~z"},
        {"/tmp/x/a", "/", 10, "/tmp/x/a"},  // may be the target's own: the replacement passes over it
        {"page.htm", "/", 0, "~0000000"},
        {"/tmp/x/", "/", 0, "/tmp/x/~vn00000.tmp"},  // no name: fails as a target before it is used
        {"/tmp/x/" + std::string(255, 'a'), "/", 60'466'175, "/tmp/x/~vnzzzzz.tmp"},
        // Counted in characters: a name in UTF-8 has at least as many UTF-16 units and bytes.
        {"C:\\out\\" + Utf8(u8"数.htm"), "\\/:", 42, "C:\\out\\~0016"},
        {"/tmp/x/" + Utf8(u8"数学 \U0001F600.htm"), "/", 42, "/tmp/x/~0000016"},
        {"C:\\out\\" + Utf8(u8"Упражнение.htm"), "\\/:", 42, "C:\\out\\~vn00016.tmp"},
        {"C:\\out\\\xB8\xB8", "\\/:", 42, "C:\\out\\6"},  // "ёё" in Windows-1251: one at least
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemporaryPathBeside(c.Target, c.Separators, c.Number), c.Expected) << c.Target;
}

struct TWriteCase {
    const char* Name;
    std::string TargetName;
    std::optional<std::string> Previous;
    std::string Contents;
};

class FileOutputWrite : public testing::TestWithParam<TWriteCase> {};

TEST_P(FileOutputWrite, LeavesExactlyTheNewContents)
{
    const TWriteCase& c = GetParam();
    TScratchFolder scratch;
    const std::string target = scratch.File(c.TargetName);
    for (const TContentWay& way : ContentWays) {
        if (c.Previous)
            WriteBytes(target, *c.Previous);

        way.Replace(target, c.Contents);

        EXPECT_TRUE(SameBytes(ReadBytes(target), c.Contents)) << way.Name;
        EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{c.TargetName}) << way.Name;
    }
}

// A writer that fails after some of its bytes have gone to the temporary file.
TEST(FileOutputWrite, AFailingWriterLeavesThePreviousFile)
{
    TScratchFolder scratch;
    const std::string target = scratch.File("page.htm");
    WriteBytes(target, "previous");

    EXPECT_THROW(ReplaceFileContents(target,
                                     [](TOutputBuffer& output) {
                                         PutInPieces(output, LargeContents());
                                         throw std::runtime_error("the writer gives up");
                                     }),
                 std::runtime_error);

    EXPECT_EQ(ReadBytes(target), "previous");
    EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
}

#ifdef _WIN32
// Windows takes a name up to the length limit of one component only within the
// 260-character limit of a whole path.
const std::string LongestName = std::string(200, 'n') + ".htm";
#else
const std::string LongestName = std::string(251, 'n') + ".htm";
#endif

INSTANTIATE_TEST_SUITE_P(Places, FileOutputWrite,
                         testing::Values(TWriteCase{"NewFile", "page.htm", std::nullopt, "<html>\r\n</html>\r\n"},
                                         TWriteCase{"LongerPreviousFile", "page.htm", std::string(5000, 'x'), "new\r\n"},
                                         TWriteCase{"EmptyContents", "page", std::string("previous"), ""},
                                         TWriteCase{"LargeContents", "page.html", std::string("previous"),
                                                    LargeContents()},
                                         TWriteCase{"LongestName", LongestName, std::string("previous"), "new"}),
                         CaseName<TWriteCase>);

#ifdef _WIN32
constexpr std::size_t PathLengthLimitNear = MAX_PATH;
constexpr char Separator = '\\';

// Made through the long-path form, as a folder may be longer than Windows lets a
// folder be made with a plain path.
void MakeFolder(const std::string& path)
{
    const std::wstring longForm = L"\\\\?\\" + std::wstring(path.begin(), path.end());
    if (!CreateDirectoryW(longForm.c_str(), nullptr))
        throw std::runtime_error("cannot make " + path + ": error " + std::to_string(GetLastError()));
}

// What creating the file as a plain program would gives: 0 or the error code.
std::uint32_t PlainCreation(const std::string& path)
{
    const HANDLE file =
        CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    CloseHandle(file);
    return 0;
}
#else
std::string SystemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

constexpr std::size_t PathLengthLimitNear = PATH_MAX;
constexpr char Separator = '/';

void MakeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0755) != 0)
        throw std::runtime_error(SystemError("cannot make " + path));
}

std::uint32_t PlainCreation(const std::string& path)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file >= 0) {
        ::close(file);
        return 0;
    }
    if (errno != ENAMETOOLONG)
        throw std::runtime_error(SystemError("cannot create " + path));
    return WindowsError::FilenameExceedsRange;
}
#endif

// A folder whose path is length characters long, made a part at a time, as a part may be
// no longer than a name can be.
std::string MakeFolderOfLength(std::string path, std::size_t length)
{
    MakeFolder(path);
    constexpr std::size_t PartLength = 150;
    while (path.size() < length) {
        const std::size_t remaining = length - path.size();
        path += Separator;
        path += std::string(remaining > PartLength + 51 ? PartLength : remaining - 1, 'd');
        MakeFolder(path);
    }
    return path;
}

// A letter of the names below, and how long the system counts it in a path: Windows
// counts UTF-16 units (the program's paths are UTF-8, as this test's), POSIX bytes.
struct TNameLetter {
    std::string Bytes;
    std::size_t Length;
};
#ifdef _WIN32
const TNameLetter NameLetters[] = {{"a", 1}, {Utf8(u8"数"), 1}};
#else
const TNameLetter NameLetters[] = {{"a", 1}, {Utf8(u8"数"), 3}};
#endif

// The temporary file may never need a longer path than the target's own: a replacement
// fits (or fails, with the same error) exactly where a plain creation does, whether the
// target's name is shorter or longer than the temporary file's usual one, and whether
// its letters take one byte or several.
TEST(FileOutputWrite, FitsWhereverAPlainCreationFits)
{
    TScratchFolder scratch;
    for (const std::size_t nameLetters : {1, 2, 5, 11, 12, 40})
        for (const TNameLetter& letter : NameLetters) {
            const std::size_t nameLength = nameLetters * letter.Length;
            bool someFit = false;
            bool someDidNot = false;
            for (std::size_t length = PathLengthLimitNear - 2; length <= PathLengthLimitNear + 1; ++length) {
                const std::string base = scratch.File(std::to_string(nameLength) + "-" +
                                                      std::to_string(letter.Bytes.size()) + "-" + std::to_string(length));
                const std::string folder = MakeFolderOfLength(base, length - nameLength - 1);
                std::string name;
                for (std::size_t count = 0; count < nameLetters; ++count)
                    name += letter.Bytes;
                const std::string target = folder + Separator + name;
                SCOPED_TRACE(std::to_string(length) + " long with a name of " + std::to_string(nameLetters) + " times " +
                             letter.Bytes);

                const std::uint32_t plainError = PlainCreation(target);
                (plainError == 0 ? someFit : someDidNot) = true;
                RemoveFile(target);
                EXPECT_EQ(ReplacementError(target, "new"), plainError) << "as a new file";
                EXPECT_EQ(ReplacementError(target, "newer"), plainError) << "over the previous file";
                const std::vector<std::string> expectedEntries =
                    plainError == 0 ? std::vector<std::string>{name} : std::vector<std::string>{};
                EXPECT_EQ(FolderEntries(folder), expectedEntries);
                if (plainError == 0) {
                    EXPECT_EQ(ReadBytes(target), "newer");
                }
            }
            EXPECT_TRUE(someFit && someDidNot) << "the lengths tried do not reach the system's limit from both sides";
        }
}

#ifndef _WIN32
TEST(FileOutputWrite, KeepsThePermissionsOfTheReplacedFile)
{
    TScratchFolder scratch;
    const std::string previous = scratch.File("previous.htm");
    const std::string fresh = scratch.File("fresh.htm");
    WriteBytes(previous, "previous");
    ASSERT_EQ(::chmod(previous.c_str(), 0640), 0);
    const mode_t oldMask = ::umask(022);

    ReplaceFileContents(previous, "new");
    ReplaceFileContents(fresh, "new");
    ::umask(oldMask);

    struct stat status {};
    ASSERT_EQ(::stat(previous.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644U);
}
#endif

// A place where writing fails, made ready for one case.
struct TFailingPlace {
    std::string Target;
    fs::path Folder;                // must hold afterwards exactly what it held before
    fs::path Survivor;              // a file that must come through byte for byte; empty if none
    std::shared_ptr<void> Keeper;   // holds the failure in place until the write is over
    std::string SkipReason;         // why this system cannot make the place
};

using TPlaceMaker = std::function<TFailingPlace(const TScratchFolder&)>;

struct TFailureCase {
    const char* Name;
    std::uint32_t Code;
    const char* Message;
    TPlaceMaker Make;
};

const std::string PreviousPage = "<html>\r\nthe previous page\r\n</html>\r\n";

// The target is a file with the previous page in a folder of its own.
TFailingPlace PreviousPageIn(const fs::path& folder)
{
    fs::create_directories(folder);
    WriteBytes(folder / "page.htm", PreviousPage);
    TFailingPlace place;
    place.Target = (folder / "page.htm").string();
    place.Folder = folder;
    place.Survivor = folder / "page.htm";
    return place;
}

std::shared_ptr<void> OnRelease(std::function<void()> release)
{
    return {nullptr, [release = std::move(release)](void*) { release(); }};
}

TFailingPlace MissingFolder(const TScratchFolder& scratch)
{
    TFailingPlace place;
    place.Target = scratch.File("missing") + "/page.htm";
    place.Folder = scratch.Path();
    return place;
}

TFailingPlace DirectoryAsTarget(const TScratchFolder& scratch)
{
    fs::create_directory(scratch.Path() / "page.htm");
    WriteBytes(scratch.Path() / "page.htm" / "inside.txt", PreviousPage);
    TFailingPlace place;
    place.Target = scratch.File("page.htm");
    place.Folder = scratch.Path();
    place.Survivor = scratch.Path() / "page.htm" / "inside.txt";
    return place;
}

TFailingPlace NameTooLong(const TScratchFolder& scratch)
{
    TFailingPlace place;
    place.Target = scratch.File(std::string(300, 'n') + ".htm");
    place.Folder = scratch.Path();
    return place;
}

#ifdef _WIN32

TFailingPlace RejectedName(const TScratchFolder& scratch)
{
    TFailingPlace place;
    place.Target = scratch.File("a<b?\"c.htm");
    place.Folder = scratch.Path();
    return place;
}

TFailingPlace HeldOpenForWriting(const TScratchFolder& scratch)
{
    TFailingPlace place = PreviousPageIn(scratch.Path() / "held");
    HANDLE holder = CreateFileA(place.Target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (holder == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot hold " + place.Target + " open");
    place.Keeper = OnRelease([holder] { CloseHandle(holder); });
    return place;
}

// Immutable folders, read-only mounts and small file systems cannot be made from inside
// Wine: the failing_places fixture makes them before the run and names their folder.
TPlaceMaker PreparedPlace(const char* name)
{
    return [name](const TScratchFolder&) {
        TFailingPlace place;
        const char* prepared = std::getenv("VARNELO_FAILING_PLACES");
        if (prepared == nullptr || *prepared == '\0') {
            place.SkipReason = "VARNELO_FAILING_PLACES is not set; the failing_places CTest fixture sets it";
            return place;
        }
        std::string folder = std::string("Z:") + prepared + "/" + name;
        for (char& character : folder)
            if (character == '/')
                character = '\\';
        if (!fs::exists(fs::path(folder) / "page.htm")) {
            place.SkipReason = folder + " was not prepared (the output of failing_places_setup says why)";
            return place;
        }
        place.Target = folder + "\\page.htm";
        place.Folder = folder;
        place.Survivor = fs::path(folder) / "page.htm";
        return place;
    };
}

const TPlaceMaker LockedFolder = PreparedPlace("locked");
const TPlaceMaker ReadOnlyFileSystem = PreparedPlace("readonly");
const TPlaceMaker FullDisk = PreparedPlace("full");

#else

// Mounts made by a test stay in its own process.
std::string EnterPrivateMountNamespace()
{
    static const std::string reason = []() -> std::string {
        if (::geteuid() != 0)
            return "mounting a file system needs root";
        if (::unshare(CLONE_NEWNS) != 0)
            return SystemError("no private mount namespace");
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return SystemError("cannot make the mounts private");
        return "";
    }();
    return reason;
}

void SetImmutable(const fs::path& folder, bool immutable)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw std::runtime_error(SystemError("cannot open " + folder.string()));
    int flags = 0;
    int result = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags);
    if (result == 0) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        result = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    }
    const int error = errno;
    ::close(descriptor);
    if (result != 0) {
        errno = error;
        throw std::runtime_error(SystemError("cannot change the immutable attribute of " + folder.string()));
    }
}

// Root may write into any folder whatever its permissions, but not into an immutable one.
TFailingPlace LockedFolder(const TScratchFolder& scratch)
{
    TFailingPlace place = PreviousPageIn(scratch.Path() / "locked");
    const fs::path folder = place.Folder;
    if (::geteuid() == 0) {
        SetImmutable(folder, true);
        place.Keeper = OnRelease([folder] { SetImmutable(folder, false); });
    } else {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        place.Keeper = OnRelease([folder] { fs::permissions(folder, fs::perms::owner_all); });
    }
    return place;
}

TFailingPlace ReadOnlyFileSystem(const TScratchFolder& scratch)
{
    TFailingPlace place = PreviousPageIn(scratch.Path() / "readonly");
    place.SkipReason = EnterPrivateMountNamespace();
    if (!place.SkipReason.empty())
        return place;
    const char* folder = place.Folder.c_str();
    if (::mount(folder, folder, nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, folder, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        throw std::runtime_error(SystemError("cannot mount a read-only view of " + place.Folder.string()));
    place.Keeper = OnRelease([path = place.Folder] { ::umount(path.c_str()); });
    return place;
}

TFailingPlace FullDisk(const TScratchFolder& scratch)
{
    const fs::path folder = scratch.Path() / "full";
    fs::create_directory(folder);
    TFailingPlace place;
    place.SkipReason = EnterPrivateMountNamespace();
    if (!place.SkipReason.empty())
        return place;
    if (::mount("varnelo-full", folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        throw std::runtime_error(SystemError("cannot mount a small file system on " + folder.string()));
    place = PreviousPageIn(folder);
    place.Keeper = OnRelease([folder] { ::umount(folder.c_str()); });
    return place;
}

#endif

class FileOutputFailure : public testing::TestWithParam<TFailureCase> {};

TEST_P(FileOutputFailure, ReportsTheCodeAndLeavesThePreviousFile)
{
    const TFailureCase& c = GetParam();
    for (const TContentWay& way : ContentWays) {
        SCOPED_TRACE(way.Name);
        TScratchFolder scratch;
        const TFailingPlace place = c.Make(scratch);
        if (!place.SkipReason.empty())
            GTEST_SKIP() << place.SkipReason;
        const std::vector<std::string> entriesBefore = FolderEntries(place.Folder);
        const std::string survivorBefore = place.Survivor.empty() ? "" : ReadBytes(place.Survivor);

        try {
            way.Replace(place.Target, LargeContents());
            ADD_FAILURE() << "writing " << place.Target << " succeeded";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.ErrorCode(), c.Code);
            EXPECT_STREQ(error.what(), c.Message);
        }

        EXPECT_EQ(FolderEntries(place.Folder), entriesBefore);
        if (!place.Survivor.empty()) {
            EXPECT_EQ(ReadBytes(place.Survivor), survivorBefore);
        }
    }
}

using namespace WindowsError;

const TFailureCase FailureCases[] = {
    {"MissingFolder", PathNotFound, "Invalid filename", MissingFolder},
    {"ReadOnlyFileSystem", AccessDenied, "File access denied", ReadOnlyFileSystem},
    {"DirectoryAsTarget", AccessDenied, "File access denied", DirectoryAsTarget},
    {"NameTooLong", FilenameExceedsRange, "I/O error 206", NameTooLong},
    {"FullDisk", DiskFull, "I/O error 112", FullDisk},
#ifdef _WIN32
    {"RejectedName", InvalidName, "I/O error 123", RejectedName},
    {"HeldOpenForWriting", SharingViolation, "I/O error 32", HeldOpenForWriting},
#endif
};

INSTANTIATE_TEST_SUITE_P(Places, FileOutputFailure, testing::ValuesIn(FailureCases),
                         CaseName<TFailureCase>);

// A name of one letter leaves room for only 36 temporary names, the target's own among
// them. Files that other programs already have under those names are passed over and
// never touched, whichever one name is left free, and when none is, the replacement
// fails without touching any.
TEST(FileOutputWrite, NeverTouchesAFileThatHasATemporaryName)
{
    const std::string targetName = "a";
    std::vector<std::string> others;
    for (std::uint32_t number = 0; number < 36; ++number) {
        const std::string name = TemporaryPathBeside(targetName, "/", number);
        if (name != targetName)
            others.push_back(name);
    }
    ASSERT_EQ(others.size(), 35U);
    const auto otherContents = [](const std::string& name) { return "the file " + name + ", not ours"; };

    const auto joined = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += name + " ";
        return text;
    };

    // One folder for all rounds: each frees one name for its save and takes it again after.
    TScratchFolder scratch;
    const std::string target = scratch.File(targetName);
    for (const std::string& name : others)
        WriteBytes(scratch.Path() / name, otherContents(name));
    std::vector<std::optional<std::string>> freeNames(others.begin(), others.end());
    freeNames.push_back(std::nullopt);
    for (const std::optional<std::string>& freeName : freeNames) {
        SCOPED_TRACE(freeName ? "only " + *freeName + " free" : "no name free");
        WriteBytes(target, PreviousPage);
        if (freeName)
            fs::remove(scratch.Path() / *freeName);
        const std::vector<std::string> entriesBefore = FolderEntries(scratch.Path());

        const std::uint32_t error = ReplacementError(target, "new");

        EXPECT_EQ(error, freeName ? 0 : WindowsError::FileExists);
        EXPECT_EQ(ReadBytes(target), freeName ? "new" : PreviousPage);
        for (const std::string& name : others) {
            if (name == freeName)
                continue;
            if (!fs::exists(scratch.Path() / name))
                ADD_FAILURE() << name << " is gone";
            else
                EXPECT_EQ(ReadBytes(scratch.Path() / name), otherContents(name)) << name << " was written over";
        }
        EXPECT_EQ(joined(FolderEntries(scratch.Path())), joined(entriesBefore)) << "the folder's names changed";
        if (HasFailure())
            return;  // the folder is no longer what the next rounds need
        if (freeName)
            WriteBytes(scratch.Path() / *freeName, otherContents(*freeName));
    }
}

const char* CallName(TFileCall call)
{
    switch (call) {
    case TFileCall::Write:
        return "write";
    case TFileCall::SetSize:
        return "set-size";
    case TFileCall::Flush:
        return "flush";
    case TFileCall::Close:
        return "close";
    case TFileCall::Move:
        return "move";
    case TFileCall::FlushFolder:
        return "flush-folder";
    }
    return "?";
}

// Sees the file calls of the replacements made while it lives, and makes calls of one
// kind fail if told to: the first Times of them, on any file or only on OnlyOn.
struct TRefusal {
    TRefusal(TFileCall call, std::uint32_t code, int times = 1, std::string onlyOn = {})
        : Call(call), Code(code), Times(times), OnlyOn(std::move(onlyOn))
    {
    }
    TFileCall Call;
    std::uint32_t Code;
    int Times;
    std::string OnlyOn;
};

class TCallWatch {
public:
    struct TCall {
        TFileCall Call;
        std::string Path;
        fs::path Where;  // the path made absolute from the current folder of that moment
    };

    explicit TCallWatch(std::optional<TRefusal> refusal = std::nullopt)
        : Previous(ReplaceFileCallWatch([this, refusal](TFileCall call, const std::string& path) {
              Calls.push_back({call, path, fs::absolute(path)});
              if (OnCall)
                  OnCall(Calls.back());
              const bool refused = refusal && call == refusal->Call &&
                                   (refusal->OnlyOn.empty() || path == refusal->OnlyOn) && Refused < refusal->Times;
              Refused += refused ? 1 : 0;
              return refused ? refusal->Code : 0U;
          }))
    {
    }
    TCallWatch(TFileCall refused, std::uint32_t code) : TCallWatch(TRefusal(refused, code)) {}
    ~TCallWatch() { ReplaceFileCallWatch(std::move(Previous)); }
    TCallWatch(const TCallWatch&) = delete;
    TCallWatch& operator=(const TCallWatch&) = delete;

    // The calls in order, the writes in a row as one; only those on path, if one is given.
    std::string Order(const std::string& path = {}) const
    {
        std::string order;
        std::optional<TFileCall> last;
        for (const TCall& call : Calls) {
            if (!path.empty() && call.Path != path)
                continue;
            if (call.Call == TFileCall::Write && last == TFileCall::Write)
                continue;
            last = call.Call;
            order += order.empty() ? "" : " ";
            order += CallName(call.Call);
        }
        return order;
    }

    std::vector<TCall> Calls;
    // Told of each call as it comes, before it is made or refused.
    std::function<void(const TCall&)> OnCall;

private:
    int Refused = 0;
    TFileCallWatch Previous;
};

#ifdef _WIN32
// The move is written through and needs no flush of its own.
const std::string MoveAndAfter = "move";
#else
const std::string MoveAndAfter = "move flush-folder";
#endif

// The bytes are on the disk before the move, and the move is on the disk before the
// replacement returns: a power cut at any moment leaves one of the two pages whole.
TEST(FileOutputDurability, FlushesTheFileBeforeTheMoveAndTheMoveBeforeItReturns)
{
    const struct {
        const char* Name;
        std::string Contents;
        bool Relative;  // the target named from the current folder
        std::string Order;
    } cases[] = {
        {"empty", "", false, "flush close " + MoveAndAfter},
        {"small", "<html>\r\n</html>\r\n", false, "write flush close " + MoveAndAfter},
        {"larger than the buffer", LargeContents(), false, "write flush close " + MoveAndAfter},
        {"relative path", "<html>\r\n</html>\r\n", true, "write flush close " + MoveAndAfter},
    };
    for (const auto& c : cases) {
        for (const TContentWay& way : ContentWays) {
            SCOPED_TRACE(std::string(c.Name) + ", " + way.Name);
            TScratchFolder scratch;
            const fs::path previousFolder = fs::current_path();
            if (c.Relative)
                fs::current_path(scratch.Path());
            const std::string target = c.Relative ? "page.htm" : scratch.File("page.htm");
            WriteBytes(scratch.Path() / "page.htm", PreviousPage);
            TCallWatch watch;

            way.Replace(target, c.Contents);
            const std::vector<std::string> entries = FolderEntries(scratch.Path());
            const std::string contents = ReadBytes(scratch.Path() / "page.htm");
            if (c.Relative)
                fs::current_path(previousFolder);

            EXPECT_TRUE(SameBytes(contents, c.Contents));
            EXPECT_EQ(entries, std::vector<std::string>{"page.htm"});
            ASSERT_EQ(watch.Order(), c.Order);
            const std::string temporary = watch.Calls.front().Path;
            EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(target).parent_path())
                << temporary << " is not beside " << target;
            for (const TCallWatch::TCall& call : watch.Calls) {
                switch (call.Call) {
                case TFileCall::Write:
                case TFileCall::SetSize:
                case TFileCall::Flush:
                case TFileCall::Close:
                    EXPECT_EQ(call.Path, temporary) << CallName(call.Call) << " of another file than the one written";
                    break;
                case TFileCall::Move:
                    EXPECT_EQ(call.Path, target) << "moved over another file than the target";
                    break;
                case TFileCall::FlushFolder:
                    EXPECT_TRUE(fs::equivalent(scratch.Path(), call.Where))
                        << "flushed the folder " << call.Path << " instead of the target's";
                    break;
                }
            }
        }
    }
}

// A call that fails on its way to the disk: an I/O error with the call's code, the
// previous page kept and the temporary file gone. Once the move is made the new page is
// in place, and a flush of the folder that fails still says the page may not last.
TEST(FileOutputDurability, AFailingCallIsReportedWithItsCode)
{
    using namespace WindowsError;
    const struct {
        TFileCall Call;
        std::uint32_t Code;
        const char* Message;
        bool NewPageStays;
    } cases[] = {
        {TFileCall::Write, IoDevice, "I/O error 1117", false},
        {TFileCall::Write, DiskFull, "I/O error 112", false},
        {TFileCall::Flush, IoDevice, "I/O error 1117", false},
        {TFileCall::Flush, DiskFull, "I/O error 112", false},
        {TFileCall::Close, IoDevice, "I/O error 1117", false},
        {TFileCall::Move, IoDevice, "I/O error 1117", false},
#ifndef _WIN32
        {TFileCall::FlushFolder, IoDevice, "I/O error 1117", true},
#endif
    };
    for (const auto& c : cases) {
        for (const TContentWay& way : ContentWays) {
            SCOPED_TRACE(std::string("a failing ") + CallName(c.Call) + " (" + c.Message + "), " + way.Name);
            TScratchFolder scratch;
            const std::string target = scratch.File("page.htm");
            WriteBytes(target, PreviousPage);
            TCallWatch watch(c.Call, c.Code);

            try {
                way.Replace(target, LargeContents());
                ADD_FAILURE() << "the replacement succeeded; the calls were: " << watch.Order();
            } catch (const EInOutError& error) {
                EXPECT_EQ(error.ErrorCode(), c.Code);
                EXPECT_STREQ(error.what(), c.Message);
            }

            EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
            if (c.NewPageStays) {
                EXPECT_TRUE(SameBytes(ReadBytes(target), LargeContents())) << "the moved page is not the new one";
            } else {
                EXPECT_TRUE(SameBytes(ReadBytes(target), PreviousPage)) << "the previous page was not kept";
            }
        }
    }
}

// A folder that refuses new files leaves no room for the safe replacement beside its
// page, but the page itself may still be written, as a plain creation would write it: in
// place, emptied and flushed, failing as that would. A page it does not hold yet cannot
// be made there at all.
TEST(FileOutputInPlace, AFolderThatRefusesNewFilesHasItsPageWrittenInPlace)
{
    for (const TContentWay& way : ContentWays) {
        SCOPED_TRACE(way.Name);
        TScratchFolder scratch;
        const TFailingPlace place = LockedFolder(scratch);
        if (!place.SkipReason.empty())
            GTEST_SKIP() << place.SkipReason;
        const std::vector<std::string> entries = FolderEntries(place.Folder);
        const std::string fresh = place.Folder.string() + Separator + "fresh.htm";

        EXPECT_EQ(ReplacementError(fresh, "new"), WindowsError::AccessDenied) << "a page the folder does not hold";
        {
            TCallWatch watch;
            way.Replace(place.Target, LargeContents());
            EXPECT_EQ(watch.Order(), "write flush close") << "the page is not written and flushed in place";
            for (const TCallWatch::TCall& call : watch.Calls)
                EXPECT_EQ(call.Path, place.Target) << CallName(call.Call) << " of another file than the page";
        }
        EXPECT_TRUE(SameBytes(ReadBytes(place.Survivor), LargeContents()));
        TCallWatch failingFlush(TFileCall::Flush, WindowsError::IoDevice);
        EXPECT_EQ(ReplacementError(place.Target, "newer"), WindowsError::IoDevice) << "a failing flush in place";
        EXPECT_EQ(FolderEntries(place.Folder), entries);
    }
}

// Any failure of the write in place puts the previous page back and flushes it, so the
// page is one of the two whole; the order of the calls shows the new page's calls first,
// then the previous page's. A longer page takes its room before the previous bytes are
// touched: at its second write (the first over the previous bytes) the file is as long as
// the new page and still begins with the previous one.
struct TInPlaceCase {
    const char* Name;
    TRefusal Refusal;
    bool Longer;               // the new page longer than the previous one
    std::string Order;         // the calls on the page
    bool PreviousPageStays;    // false: nothing whole can be asked for, the restore failed too
};

TEST(FileOutputInPlace, AFailureOfTheWriteInPlacePutsThePreviousPageBack)
{
    using namespace WindowsError;
    const TInPlaceCase cases[] = {
        {"the first write refused, a full disk", {TFileCall::Write, DiskFull}, true, "write set-size flush", true},
        {"the first write refused, a shorter page", {TFileCall::Write, IoDevice}, false, "write set-size flush", true},
        {"the size change refused, a shorter page", {TFileCall::SetSize, IoDevice}, false,
         "write set-size write set-size flush", true},
        {"the size change refused, a full disk", {TFileCall::SetSize, DiskFull}, false,
         "write set-size write set-size flush", true},
        {"the flush refused", {TFileCall::Flush, IoDevice}, true, "write flush write set-size flush", true},
        {"the flush refused, a shorter page", {TFileCall::Flush, DiskFull}, false,
         "write set-size flush write set-size flush", true},
        {"every write refused, the restore's too", {TFileCall::Write, DiskFull, 100}, true, "write", false},
        {"every flush refused, the restore's too", {TFileCall::Flush, IoDevice, 100}, true,
         "write flush write set-size flush", false},
    };
    for (const TInPlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchFolder scratch;
        const std::string previous = c.Longer ? PreviousPage : LargeContents();
        const std::string newPage = c.Longer ? LargeContents() : PreviousPage;
        const TFailingPlace place = LockedFolder(scratch);
        if (!place.SkipReason.empty())
            GTEST_SKIP() << place.SkipReason;
        WriteBytes(place.Target, previous);
        const std::vector<std::string> entries = FolderEntries(place.Folder);
        std::optional<TCallWatch> watching(c.Refusal);
        TCallWatch& watch = *watching;
        int writes = 0;
        watch.OnCall = [&](const TCallWatch::TCall& call) {
            // A refused first write leaves the second to the restore.
            if (call.Call != TFileCall::Write || ++writes != 2 || !c.Longer || c.Refusal.Call == TFileCall::Write)
                return;
            const std::string now = ReadBytes(place.Target);
            EXPECT_EQ(now.size(), newPage.size()) << "the room of the longer page was not taken first";
            EXPECT_TRUE(SameBytes(now.substr(0, previous.size()), previous))
                << "the previous page was changed before the room was taken";
        };

        EXPECT_EQ(ReplacementError(place.Target, newPage), c.Refusal.Code);

        EXPECT_EQ(watch.Order(place.Target), c.Order);
        EXPECT_EQ(FolderEntries(place.Folder), entries) << "a file was left beside the page";
        if (c.PreviousPageStays) {
            EXPECT_TRUE(SameBytes(ReadBytes(place.Target), previous)) << "the previous page was not put back";
        }
        watching.reset();
        EXPECT_EQ(ReplacementError(place.Target, newPage), 0U) << "the page could not be saved again";
        EXPECT_TRUE(SameBytes(ReadBytes(place.Target), newPage));
    }
}

// A page reached through a symbolic link stays a link: the file it leads to is replaced,
// beside itself, and written in place where its own folder refuses new files.
#ifdef _WIN32
TEST(FileOutputWrite, APageReachedThroughASymbolicLinkStaysALink)
{
    TScratchFolder scratch;
    const TFailingPlace linked = PreparedPlace("linked")(scratch);
    const TFailingPlace target = PreparedPlace("linked-target")(scratch);
    if (!linked.SkipReason.empty())
        GTEST_SKIP() << linked.SkipReason;
    for (const std::string& contents : {std::string("new"), LargeContents()}) {
        ReplaceFileContents(linked.Target, contents);
        EXPECT_TRUE(SameBytes(ReadBytes(target.Target), contents)) << "the file the link leads to is not the new page";
        EXPECT_EQ(FolderEntries(linked.Folder), std::vector<std::string>{"page.htm"});
        EXPECT_EQ(FolderEntries(target.Folder), std::vector<std::string>{"page.htm"});
    }
}
#else
TEST(FileOutputWrite, APageReachedThroughASymbolicLinkStaysALink)
{
    TScratchFolder scratch;
    const TFailingPlace locked = LockedFolder(scratch);
    const fs::path links = scratch.Path() / "links";
    const fs::path pages = scratch.Path() / "pages";
    fs::create_directories(links);
    fs::create_directories(pages);
    WriteBytes(pages / "page.htm", PreviousPage);
    const struct {
        const char* Link;
        fs::path LeadsTo;     // as the link holds it
        fs::path Page;        // the file finally reached
    } cases[] = {
        {"relative.htm", "../pages/page.htm", pages / "page.htm"},
        {"absolute.htm", pages / "page.htm", pages / "page.htm"},
        {"chain.htm", "relative.htm", pages / "page.htm"},
        {"into-locked.htm", locked.Survivor, locked.Survivor},
        {"not-there-yet.htm", "../pages/new.htm", pages / "new.htm"},
    };
    for (const auto& c : cases)
        fs::create_symlink(c.LeadsTo, links / c.Link);
    const std::vector<std::string> linkNames = FolderEntries(links);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        const std::string contents = std::string("new through ") + c.Link;

        EXPECT_EQ(ReplacementError((links / c.Link).string(), contents), 0U);

        EXPECT_TRUE(fs::is_symlink(links / c.Link)) << "the link was replaced by a file";
        EXPECT_EQ(fs::read_symlink(links / c.Link), c.LeadsTo);
        EXPECT_EQ(ReadBytes(c.Page), contents) << "the file the link leads to is not the new page";
        EXPECT_EQ(FolderEntries(links), linkNames);
    }
    EXPECT_EQ(FolderEntries(pages), (std::vector<std::string>{"new.htm", "page.htm"}));
    EXPECT_EQ(FolderEntries(locked.Folder), std::vector<std::string>{"page.htm"});
}
#endif

#ifdef _WIN32
// What the move asked of the system, in each call.
struct TMoveRequest {
    std::string From;
    std::string To;
    DWORD Flags;
};
std::vector<TMoveRequest> MoveRequests;

BOOL WINAPI RecordMove(LPCSTR from, LPCSTR to, DWORD flags)
{
    MoveRequests.push_back({from, to, flags});
    return MoveFileExA(from, to, flags);
}

// A device's reserved name is no page, and nothing is written beside it or through it
// (Wine takes NUL to its /dev/null): the codes as Wine gives them.
TEST(FileOutputWrite, AReservedDeviceNameFailsWithItsCode)
{
    const struct {
        const char* Name;
        std::uint32_t Code;
    } names[] = {{"CON", 6}, {"con.htm", 6}, {"NUL", 66}, {"COM1", 5}};
    for (const auto& name : names) {
        TScratchFolder scratch;
        EXPECT_EQ(ReplacementError(scratch.File(name.Name), "new"), name.Code) << name.Name;
        EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{}) << name.Name;
    }
}

// A reader that keeps the page open sharing writing refuses the move for good, and the
// page is written in place. The temporary file with the whole new page stays on the disk
// through every call on the page, and is removed only once the page is whole again: the
// new one, or the previous one put back. When even that fails, it stays, and the error
// names it.
TEST(FileOutputInPlace, APageHeldByAReaderIsWholeAfterAnyFailureOrTheNewOneIsKeptBeside)
{
    using namespace WindowsError;
    const struct {
        const char* Name;
        std::optional<TRefusal> Refusal;  // on the page itself
        bool Kept;                        // the temporary file kept: nothing whole could be put at the path
    } cases[] = {
        {"written in place", std::nullopt, false},
        {"the write refused", TRefusal(TFileCall::Write, DiskFull), false},
        {"the size change refused", TRefusal(TFileCall::SetSize, IoDevice), false},
        {"the flush refused", TRefusal(TFileCall::Flush, IoDevice), false},
        {"every write refused, the restore's too", TRefusal(TFileCall::Write, DiskFull, 100), true},
        {"every flush refused, the restore's too", TRefusal(TFileCall::Flush, IoDevice, 100), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TScratchFolder scratch;
        const std::string target = scratch.File("page.htm");
        // Longer than the new page, so that it is cut to size.
        const std::string previous = LargeContents() + "the end of the previous page";
        WriteBytes(target, previous);
        const HANDLE reader = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        const std::shared_ptr<void> letGo = OnRelease([reader] { CloseHandle(reader); });
        std::optional<TRefusal> refusal = c.Refusal;
        if (refusal)
            refusal->OnlyOn = target;
        std::optional<TCallWatch> watching(refusal);
        std::string temporary;
        watching->OnCall = [&](const TCallWatch::TCall& call) {
            if (temporary.empty())
                temporary = call.Path;
            if (call.Path == target && !fs::exists(temporary))
                ADD_FAILURE() << "the temporary file was gone at the " << CallName(call.Call) << " of the page";
        };

        std::uint32_t code = 0;
        std::string kept;
        try {
            ReplaceFileContents(target, LargeContents());
        } catch (const EInOutError& error) {
            code = error.ErrorCode();
            kept = error.KeptCopy();
            EXPECT_STREQ(error.what(), InOutErrorMessage(code).c_str());
        }
        const std::string order = watching->Order();
        watching.reset();

        EXPECT_EQ(code, c.Refusal ? c.Refusal->Code : 0U);
        ASSERT_NE(temporary, target) << "the page was not written beside itself first: " << order;
        EXPECT_NE(order.find("move"), std::string::npos) << "no move was tried: " << order;
        const std::string page = ReadBytes(target);
        if (c.Kept) {
            EXPECT_EQ(kept, temporary) << "the error does not name the file that holds the new page";
            EXPECT_TRUE(SameBytes(ReadBytes(temporary), LargeContents())) << "the kept file is not the new page";
            EXPECT_EQ(FolderEntries(scratch.Path()),
                      (std::vector<std::string>{"page.htm", fs::path(temporary).filename().string()}));
        } else {
            EXPECT_EQ(kept, "") << "a file was named where the page is whole";
            EXPECT_TRUE(SameBytes(page, c.Refusal ? previous : LargeContents()));
            EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
        }
    }
}

// Written through, the move is on the disk when it returns, as the folder is never
// flushed on its own here.
TEST(FileOutputDurability, TheMoveIsAskedToWriteThroughOverTheTarget)
{
    TScratchFolder scratch;
    const std::string target = scratch.File("page.htm");
    WriteBytes(target, PreviousPage);
    MoveRequests.clear();
    {
        const TSeam seam(MoveFileExFunction, &RecordMove);
        ReplaceFileContents(target, "new");
    }

    ASSERT_EQ(MoveRequests.size(), 1U) << "the system was not asked once to move";
    const TMoveRequest& move = MoveRequests.front();
    EXPECT_TRUE(move.Flags & MOVEFILE_WRITE_THROUGH) << "MOVEFILE_WRITE_THROUGH missing: the move may not last";
    EXPECT_TRUE(move.Flags & MOVEFILE_REPLACE_EXISTING) << "MOVEFILE_REPLACE_EXISTING missing";
    EXPECT_EQ(move.Flags, static_cast<DWORD>(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) << "other flags";
    EXPECT_EQ(move.To, target);
    EXPECT_EQ(fs::path(move.From).parent_path(), fs::path(target).parent_path()) << move.From << " is not beside it";
    EXPECT_EQ(ReadBytes(target), "new");
}
#endif

}  // namespace
