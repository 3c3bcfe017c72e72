// Folders and files for the tests that write real files: a fresh folder per test,
// removed with everything in it afterwards.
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
// The names in a folder, sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
