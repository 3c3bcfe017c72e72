// Start-up time of a program against a baseline program: from CreateProcess to the
// first visible top-level window, the two launched in turn in one loop so that both
// meet the same state of the machine and of the Wine server.
// Usage: startup_bench PROGRAM.exe BASELINE.exe [ROUNDS]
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
double TimeOneStart(const std::wstring& program)
{
    // Quoted, so that a path with spaces is still one program name.
    const std::wstring quoted = L"\"" + program + L"\"";
    std::vector<wchar_t> commandLine(quoted.c_str(), quoted.c_str() + quoted.size() + 1);
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Report(const wchar_t* program, const std::vector<double>& times)
{
    std::wprintf(L"%ls: median %.1f ms, min %.1f ms, max %.1f ms\n", program, 1000 * Median(times),
                 1000 * *std::min_element(times.begin(), times.end()),
                 1000 * *std::max_element(times.begin(), times.end()));
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: startup_bench PROGRAM.exe BASELINE.exe [ROUNDS]\n");
        return 2;
    }
    const std::wstring programs[2] = {argv[1], argv[2]};
    const int rounds = argc > 3 ? std::max(1, _wtoi(argv[3])) : 21;
    std::vector<double> times[2];
    std::vector<double> ratios;
    for (int round = 0; round <= rounds; ++round) {
        // Which of the two goes first changes every round, so that neither always
        // starts right after the other has ended.
        const int first = round % 2;
        double elapsed[2];
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (first + turn) % 2;
            elapsed[which] = TimeOneStart(programs[which]);
            if (elapsed[which] < 0) {
                std::fwprintf(stderr, L"%ls did not show a window\n", programs[which].c_str());
                return 1;
            }
        }
        if (round == 0)  // the first round warms the caches and is not counted
            continue;
        times[0].push_back(elapsed[0]);
        times[1].push_back(elapsed[1]);
        ratios.push_back(elapsed[0] / elapsed[1]);
    }
    Report(argv[1], times[0]);
    Report(argv[2], times[1]);
    std::wprintf(L"ratio of the medians %.2f; median of the %d rounds' ratios %.2f\n",
                 Median(times[0]) / Median(times[1]), rounds, Median(ratios));
    return 0;
}
