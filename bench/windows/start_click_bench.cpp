// The time from a click on Start to the page written, at the largest order, with the
// program's own main window. Usage: start_click_bench [REPETITIONS]
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/construction_method.h"
#include "core/square_grid.h"
#include "ui/Unit1.h"
#include "ui/program_start.h"

namespace {

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One timed click; the method's radio button and slider are set beforehand.
double TimeOneClick(const TMethodControls& method)
{
    ((*Form1).*method.Choice).SetChecked(true);
    ((*Form1).*method.Order).SetPosition(MaxOrder);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    SendMessageW(Form1->Button3.Handle(), BM_CLICK, 0, 0);
    QueryPerformanceCounter(&end);
    return Milliseconds(start, end, frequency);
}

void Report(std::string_view method, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::wprintf(L"Start click, order %d, %hs method: median %.2f ms, min %.2f ms, max %.2f ms over %zu clicks\n",
                 int{MaxOrder}, std::string(method).c_str(), times[times.size() / 2], times.front(), times.back(),
                 times.size());
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int repetitions = argc > 1 ? std::max(1, _wtoi(argv[1])) : 30;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varnelo-start-click";
    std::filesystem::create_directories(folder);
    const std::filesystem::path page = folder / "magic_square.htm";

    CreateProgramWindows();
    Form1->Show();
    Form1->Edit2.SetText(page.string());

    // The methods take turns, click by click.
    std::array<std::vector<double>, cmCount> times;
    for (int run = 0; run <= repetitions; ++run) {
        for (const TMethodControls& method : MethodControls) {
            const double time = TimeOneClick(method);
            if (run > 0)  // the first clicks warm the caches and are not counted
                times[method.Method].push_back(time);
        }
    }
    const auto size = std::filesystem::file_size(page);
    for (const TMethodControls& method : MethodControls)
        Report(MethodRow(method.Method).Name, times[method.Method]);
    std::wprintf(L"page size %ju bytes\n", static_cast<std::uintmax_t>(size));
    std::filesystem::remove_all(folder);
    return 0;
}
