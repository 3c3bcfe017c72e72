// Folders and files for the tests that write real files: a fresh folder per test,
// removed with everything in it afterwards, and whole-file reads and writes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const noexcept { return Folder; }
    // A path in the folder, in the form the file layer takes.
    std::string File(const std::string& name) const;

private:
    std::filesystem::path Folder;
};

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// The names in a folder, sorted, in the form the file layer takes.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
// A file, not a folder, is at the path.
bool FileExists(const std::filesystem::path& path);

// The same for a path in the form the file layer takes: on Windows bytes of the ANSI
// code page, which std::filesystem would take for another.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
std::vector<std::string> FolderEntries(const std::string& folder);
bool FileExists(const std::string& path);
