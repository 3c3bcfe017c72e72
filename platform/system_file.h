// The few calls on the operating system's files that a safe replacement is made of, one
// implementation per system (system_file_win.cpp, system_file_posix.cpp). Codes are in
// Windows numbering on every system; 0 is success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Moves from over to, replacing it. Where the move itself may not have reached the disk
// yet when this returns, FlushFolderOf makes it last.
std::uint32_t MoveOver(const std::string& from, const std::string& to);

// Has the system put the entries of the folder that holds path on the disk, a move into
// it among them.
std::uint32_t FlushFolderOf(const std::string& path);

// Deletes a file, a failure ignored: only ever a temporary file that is being given up.
void RemoveFile(const std::string& path) noexcept;

// The path of the file that path leads to through symbolic links, so that a replacement
// writes that file and leaves the links as they are; path itself where it leads through
// none, or where the file is not there to be followed.
std::string FinalPathOf(const std::string& path);

// A file open for writing (and for reading too, opened in place); closed, a failure
// ignored, if it is destroyed open.
class TSystemFile {
public:
    TSystemFile() = default;
    ~TSystemFile();
    TSystemFile(const TSystemFile&) = delete;
    TSystemFile& operator=(const TSystemFile&) = delete;

    // Creates path, which must not exist yet (FileExists otherwise), with what the replaced
    // target passes on. The file may be open after a failure, if it was made.
    std::uint32_t CreateNew(const std::string& path, const TTargetState& target);
    // Opens path, which must exist, to be read and written over in place, shared with
    // readers only, as a plain creation of it would be; nothing in it is changed yet.
    std::uint32_t OpenInPlace(const std::string& path);
    bool IsOpen() const noexcept { return Handle != -1; }
    // All the file holds, read from where the file stands to its end; throws EInOutError.
    std::string ReadToEnd();
    // Where the next write goes, in bytes from the start; throws EInOutError.
    void SeekTo(std::uint64_t offset);
    // Writes some of bytes and gives how many; throws EInOutError.
    std::size_t WriteSome(std::string_view bytes);
    // Makes the file size bytes long, cut or extended; throws EInOutError. An extension
    // need not take room on the disk (under Wine it never does): only a write does.
    void SetSize(std::uint64_t size);
    // Has the system put what is written on the disk, not only in its cache; throws
    // EInOutError.
    void Flush();
    // Throws EInOutError.
    void Close();

private:
    std::intptr_t Handle = -1;  // HANDLE or descriptor; -1 is none on both
    std::string Path;
};

// The calls above that change what is on the disk, as a watch sees them.
enum class TFileCall { Write, SetSize, Flush, Close, Move, FlushFolder };

// Told of each of those calls just before it is made, with the path of the file (for a
// move, the target) or folder it is made on. A code other than 0 is the call's failure:
// the call is not made and fails with that code as the system's own failure would. Tests
// put their own watch in place, to see the order of the calls and to make one fail.
using TFileCallWatch = std::function<std::uint32_t(TFileCall call, const std::string& path)>;

// Gives the watch it replaces; an empty one watches nothing.
TFileCallWatch ReplaceFileCallWatch(TFileCallWatch watch);

// What the watch says of a call about to be made: 0 to make it.
std::uint32_t WatchFileCall(TFileCall call, const std::string& path);
