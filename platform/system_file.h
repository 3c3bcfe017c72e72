// The few calls on the operating system's files that a safe replacement is made of, one
// implementation per system (system_file_win.cpp, system_file_posix.cpp). Codes are in
// Windows numbering on every system; 0 is success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The characters that end a folder part of a path.
extern const std::string_view PathSeparators;

// What a replacement must carry over from the file it replaces.
struct TTargetState {
    bool Exists = false;
    std::uint32_t Permissions = 0;  // POSIX permission bits of an existing target
};

// Fails as opening the target for writing would, without changing it. A target that does
// not exist yet is no failure.
std::uint32_t InspectTarget(const std::string& path, TTargetState& state);

// Whether a file that another program has open refuses to be replaced by a move.
extern const bool OpenFilesRefuseMoves;

// Whether the programs that have the file open, if any, only read it: such a holder (a
// previewer, an indexer, a virus scanner) lets go in a moment, a writer is taken to keep it.
bool OnlyReadersHold(const std::string& path);

// Whether another program has the file open, so that it is in use.
bool HeldOpen(const std::string& path);

// Moves from over to, replacing it, and makes the move durable.
std::uint32_t MoveOver(const std::string& from, const std::string& to);

// Deletes a file, a failure ignored: only ever a temporary file that is being given up.
void RemoveFile(const std::string& path) noexcept;

// A file open for writing; closed, a failure ignored, if it is destroyed open.
class TSystemFile {
public:
    TSystemFile() = default;
    ~TSystemFile();
    TSystemFile(const TSystemFile&) = delete;
    TSystemFile& operator=(const TSystemFile&) = delete;

    // Creates path, which must not exist yet (FileExists otherwise), with what the replaced
    // target passes on. The file may be open after a failure, if it was made.
    std::uint32_t CreateNew(const std::string& path, const TTargetState& target);
    bool IsOpen() const noexcept { return Handle != -1; }
    // Writes some of bytes and gives how many; throws EInOutError.
    std::size_t WriteSome(std::string_view bytes);
    // Throws EInOutError.
    void Close();

private:
    std::intptr_t Handle = -1;  // HANDLE or descriptor; -1 is none on both
};
