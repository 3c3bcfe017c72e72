// Starting, waiting for and ending the programs that tests start.
#include "tests/support/child_process.h"

#include <vector>

TChildProcess::TChildProcess(const std::wstring& commandLine)
{
    // CreateProcessW may write into the command line it is given, so it gets a modifiable,
    // null-terminated copy.
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &Process)) {
        Error = GetLastError();
        // Started() looks at the process handle alone, so a failed start must leave it null. The
        // error is read first, before another call can replace it.
        Process = {};
    }
}

TChildProcess::~TChildProcess()
{
    if (!Started())
        return;
    if (!WaitForExit(GraceMilliseconds))
        Terminate();
    // Closed last, since both the wait and the termination above work through the process handle.
    CloseHandle(Process.hThread);
    CloseHandle(Process.hProcess);
}

std::optional<DWORD> TChildProcess::WaitForExit(DWORD milliseconds)
{
    // Nothing is returned for a child that never started, a wait that failed or a time that ran
    // out. The exit code is asked for only after the process has ended, as a running one reports
    // STILL_ACTIVE.
    if (!Started() || WaitForSingleObject(Process.hProcess, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    if (!GetExitCodeProcess(Process.hProcess, &code))
        return std::nullopt;
    return code;
}

bool TChildProcess::Terminate()
{
    if (!Started() || WaitForSingleObject(Process.hProcess, 0) == WAIT_OBJECT_0)
        return false;
    TerminateProcess(Process.hProcess, 1);
    // TerminateProcess only begins the ending, so this waits until the process is gone or the
    // grace time is over.
    WaitForSingleObject(Process.hProcess, GraceMilliseconds);
    return true;
}

std::optional<DWORD> RunChild(const std::wstring& commandLine, DWORD milliseconds)
{
    TChildProcess child(commandLine);
    std::optional<DWORD> code = child.WaitForExit(milliseconds);
    // The code was taken before this, so a child that ran too long gives nothing and not the 1
    // that Terminate sets. Ending it here also spares the destructor's grace time.
    child.Terminate();
    return code;
}

std::wstring ThisProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit fills the buffer and returns its full size, so 260 of 260 means
        // try again with 520. A failed call returns 0 and gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}
