// A program a test starts: it never outlives the test, however it ends.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

class TChildProcess {
public:
    // Starts the command line (the program's path quoted first); Started() tells whether
    // it did, and StartError() why not.
    explicit TChildProcess(const std::wstring& commandLine);
    // A child still running is given the grace time to end, then terminated.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    bool Started() const noexcept { return Process.hProcess != nullptr; }
    DWORD StartError() const noexcept { return Error; }
    DWORD Id() const noexcept { return Process.dwProcessId; }
    DWORD ThreadId() const noexcept { return Process.dwThreadId; }

    // The exit code if the child ends within the time, nothing if it is still running.
    std::optional<DWORD> WaitForExit(DWORD milliseconds);
    // Ends a child that is still running; true if it had to be ended.
    bool Terminate();

private:
    static constexpr DWORD GraceMilliseconds = 2000;
    PROCESS_INFORMATION Process{};
    DWORD Error = 0;
};

// Runs the command line to its end; a child that runs longer than the time is
// terminated and gives nothing.
std::optional<DWORD> RunChild(const std::wstring& commandLine, DWORD milliseconds);

// The path of this test program.
std::wstring ThisProgramPath();
