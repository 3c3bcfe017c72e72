// Start-up time of a program: from CreateProcess to its first visible top-level
// window, over repeated launches. Usage: startup_bench PROGRAM.exe [REPETITIONS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct TWindowSearch {
    DWORD ProcessId;
    HWND Found;
};

BOOL CALLBACK FindVisibleWindowOf(HWND window, LPARAM searchParam)
{
    auto* search = reinterpret_cast<TWindowSearch*>(searchParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search->ProcessId && IsWindowVisible(window)) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One launch; the time until the window shows, or a negative value on failure.
double TimeOneStart(wchar_t* commandLine)
{
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    double elapsed = -1;
    TWindowSearch search{process.dwProcessId, nullptr};
    for (;;) {
        EnumWindows(FindVisibleWindowOf, reinterpret_cast<LPARAM>(&search));
        QueryPerformanceCounter(&now);
        if (search.Found) {
            elapsed = Seconds(start, now, frequency);
            break;
        }
        if (Seconds(start, now, frequency) > 30 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0)
            break;
        // Every look at the window list is a call to the window server, which the program
        // being started needs too: look once a millisecond, not as fast as possible.
        Sleep(1);
    }
    if (search.Found)
        PostMessageW(search.Found, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: startup_bench PROGRAM.exe [REPETITIONS]\n");
        return 2;
    }
    const int repetitions = argc > 2 ? std::max(1, _wtoi(argv[2])) : 15;
    std::vector<double> times;
    for (int run = 0; run <= repetitions; ++run) {
        // Quoted, so that a path with spaces is still one program name.
        const std::wstring quoted = L"\"" + std::wstring(argv[1]) + L"\"";
        std::vector<wchar_t> commandLine(quoted.c_str(), quoted.c_str() + quoted.size() + 1);
        const double elapsed = TimeOneStart(commandLine.data());
        if (elapsed < 0) {
            std::fwprintf(stderr, L"%ls did not show a window\n", argv[1]);
            return 1;
        }
        if (run > 0)  // the first launch warms the caches and is not counted
            times.push_back(elapsed);
    }
    std::sort(times.begin(), times.end());
    std::wprintf(L"%ls: median %.1f ms, min %.1f ms, max %.1f ms over %d starts\n", argv[1],
                 1000 * times[times.size() / 2], 1000 * times.front(), 1000 * times.back(), repetitions);
    return 0;
}
