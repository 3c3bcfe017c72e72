// Scratch folders and whole-file reads and writes for the tests.
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#ifdef _WIN32
#include "platform/code_page.h"
#endif

namespace {

#ifdef _WIN32
std::filesystem::path FilesystemPath(const std::string& path)
{
    return WideFromText(path, AnsiCodePage);
}
// The reverse of FilesystemPath, so that a name FolderEntries returns can be handed to the
// functions that take a std::string.
std::string LayerPath(const std::filesystem::path& path)
{
    return TextFromWide(path.wstring(), AnsiCodePage);
}
#else
std::filesystem::path FilesystemPath(const std::string& path)
{
    return path;
}
std::string LayerPath(const std::filesystem::path& path)
{
    return path.string();
}
#endif

// create_directory returns false when the folder is already there, and the loop then tries the
// next number: after a name ending in -0 comes one ending in -1. Any other failure throws, so the
// loop cannot spin on a temporary folder that refuses writes. The counter is shared by all calls,
// which keeps folders apart even when two calls read the same clock value.
std::filesystem::path NewFolder()
{
    static std::atomic<unsigned> made{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("varnelo-test-" + std::to_string(stamp) + "-" + std::to_string(made++));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
}

}  // namespace

TScratchFolder::TScratchFolder() : Folder(NewFolder()) {}

TScratchFolder::~TScratchFolder()
{
    std::error_code ignored;  // a test that failed may leave something behind; it must not end the run
    std::filesystem::remove_all(Folder, ignored);
}

std::string TScratchFolder::File(const std::string& name) const
{
    return (Folder / name).string();
}

std::string ReadBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line ends and every other byte as stored, so tests can compare contents
    // exactly.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Small writes may still sit in the stream's buffer, and the destructor would swallow their
    // failure; flushing here brings it out. A file that could not be opened is caught here too, as
    // the stream is already in its failed state.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(LayerPath(entry.path().filename()));
    // The system lists entries in no promised order, so sorting is what lets a test compare the
    // result with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

bool FileExists(const std::filesystem::path& path)
{
    std::error_code ignored;  // a path the system cannot look at holds no file either
    return std::filesystem::is_regular_file(path, ignored);
}

std::string ReadBytes(const std::string& path)
{
    // The converted argument is a path, so this calls the path overload and not itself; the three
    // functions below work the same way.
    return ReadBytes(FilesystemPath(path));
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    WriteBytes(FilesystemPath(path), bytes);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    return FolderEntries(FilesystemPath(folder));
}

bool FileExists(const std::string& path)
{
    return FileExists(FilesystemPath(path));
}
