// A whole run at small, middle and largest orders by each method of the table, timed
// in turn with two baselines that write the same bytes and flush them, with what the
// flushes cost, and the run's parts alone (each method's builder, the page's
// formatting). The scratch files go to the temporary folder (TMPDIR chooses the disk).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "core/construction_method.h"
#include "core/square_grid.h"
#include "document/square_document.h"
#include "platform/file_output.h"
#include "platform/system_file.h"
#include "run/generation_run.h"
#include "tests/support/initial_cell_style.h"
#include "tests/support/scratch_folder.h"

namespace {

// One scratch folder for the whole program, removed at exit.
const TScratchFolder& Scratch()
{
    static const TScratchFolder folder;
    return folder;
}

[[noreturn]] void ThrowErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// The least any writer of these bytes does that has them on the disk when it returns:
// one create-or-truncate, the writes, one flush, one close.
void PlainWrite(const std::string& path, std::string_view bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0)
        ThrowErrno("open");
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written <= 0) {
            ::close(file);
            ThrowErrno("write");
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::fsync(file) != 0) {
        ::close(file);
        ThrowErrno("fsync");
    }
    if (::close(file) != 0)
        ThrowErrno("close");
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The time the replacements spend in their flushes, the file's and the folder's: from
// each flush to the next call, or to the end of the replacement.
class TFlushClock {
public:
    TFlushClock()
        : Previous(ReplaceFileCallWatch([this](TFileCall call, const std::string&) {
              Stop();
              if (call == TFileCall::Flush || call == TFileCall::FlushFolder)
                  Started = std::chrono::steady_clock::now();
              return 0U;
          }))
    {
    }
    ~TFlushClock() { ReplaceFileCallWatch(std::move(Previous)); }
    TFlushClock(const TFlushClock&) = delete;
    TFlushClock& operator=(const TFlushClock&) = delete;

    // The time in flushes since the last call of this, the one running counted to now.
    double Take()
    {
        Stop();
        return std::exchange(Seconds, 0.0);
    }

private:
    void Stop()
    {
        if (Started) {
            Seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - *Started).count();
            Started.reset();
        }
    }

    std::optional<std::chrono::steady_clock::time_point> Started;
    double Seconds = 0.0;
    TFileCallWatch Previous;
};

// A whole run against two baselines that write the same bytes and flush them: a plain
// create, write, flush and close, and the run's own safe replacement of the page already
// formatted. The three take turns within every iteration (the order rotating), so that
// they meet the same write-back state of the disk; separate benchmark loops do not, and
// their ratios flip from run to run. The iteration time is the run's; the counters give
// the medians of all three (ms), the run's ratio to each baseline, and the time the
// replacement spends in its flushes (flush_ms) and its share of the replacement.
void RunAgainstBaselines(benchmark::State& state, TConstructionMethod method)
{
    const TGenerationRequest request{method, static_cast<std::uint16_t>(state.range(0)),
                                     Scratch().File("run.htm"), InitialCellStyle()};
    RunGeneration(request);
    const std::string page = ReadBytes(request.OutputPath);
    const std::string plainPath = Scratch().File("plain.htm");
    const std::string replacedPath = Scratch().File("replaced.htm");
    PlainWrite(plainPath, page);
    ReplaceFileContents(replacedPath, page);

    const std::function<void()> contenders[] = {
        [&] { RunGeneration(request); },
        [&] { PlainWrite(plainPath, page); },
        [&] { ReplaceFileContents(replacedPath, page); },
    };
    constexpr int Count = 3;
    constexpr int Replacement = 2;
    std::vector<double> seconds[Count];
    std::vector<double> flushSeconds;
    TFlushClock flushClock;
    int first = 0;
    for (auto _ : state) {
        double elapsed[Count];
        for (int turn = 0; turn < Count; ++turn) {
            const int which = (first + turn) % Count;
            flushClock.Take();
            const auto start = std::chrono::steady_clock::now();
            contenders[which]();
            elapsed[which] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (which == Replacement)
                flushSeconds.push_back(flushClock.Take());
        }
        first = (first + 1) % Count;
        state.SetIterationTime(elapsed[0]);
        for (int which = 0; which < Count; ++which)
            seconds[which].push_back(elapsed[which]);
    }
    const double run = Median(seconds[0]);
    const double plain = Median(seconds[1]);
    const double replace = Median(seconds[Replacement]);
    const double flush = Median(flushSeconds);
    state.counters["run_ms"] = 1e3 * run;
    state.counters["plain_ms"] = 1e3 * plain;
    state.counters["replace_ms"] = 1e3 * replace;
    state.counters["flush_ms"] = 1e3 * flush;
    state.counters["flush/replace"] = flush / replace;
    state.counters["run/plain"] = run / plain;
    state.counters["run/replace"] = run / replace;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}


// A page written in place, in a folder that refuses new files (immutable for root, without
// write permission for others), against the plain write it replaced: emptied, written and
// flushed. What the difference buys is the previous page, read and kept, and the room of a
// longer page taken before the previous bytes change. The two take turns in every iteration.
void BM_InPlaceAgainstPlainWrite(benchmark::State& state)
{
    const TGenerationRequest request{cmIndian, MaxOrder, Scratch().File("page-source.htm"), InitialCellStyle()};
    RunGeneration(request);
    const std::string page = ReadBytes(request.OutputPath);
    const std::filesystem::path folder = Scratch().Path() / "in-place";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "page.htm").string();
    PlainWrite(path, page);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    const bool immutable = ::geteuid() == 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    const std::function<void()> contenders[] = {
        [&] { ReplaceFileContents(path, page); },
        [&] { PlainWrite(path, page); },
    };
    std::vector<double> seconds[2];
    int first = 0;
    for (auto _ : state) {
        double elapsed[2];
        for (int turn = 0; turn < 2; ++turn) {
            const int which = (first + turn) % 2;
            const auto start = std::chrono::steady_clock::now();
            contenders[which]();
            elapsed[which] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        first = 1 - first;
        state.SetIterationTime(elapsed[0]);
        seconds[0].push_back(elapsed[0]);
        seconds[1].push_back(elapsed[1]);
    }
    if (immutable) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    } else {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    ::close(descriptor);
    state.counters["in_place_ms"] = 1e3 * Median(seconds[0]);
    state.counters["plain_ms"] = 1e3 * Median(seconds[1]);
    state.counters["in_place/plain"] = Median(seconds[0]) / Median(seconds[1]);
}
BENCHMARK(BM_InPlaceAgainstPlainWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FormatSquareDocument_Largest(benchmark::State& state)
{
    auto grid = std::make_unique<TSquareGrid>();
    BuildIndianSquare(*grid, MaxOrder);
    const TCellStyle style = InitialCellStyle();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatSquareDocument(cmIndian, MaxOrder, MagicSum(MaxOrder), *grid, style));
}
BENCHMARK(BM_FormatSquareDocument_Largest)->Unit(benchmark::kMicrosecond);

void BuildLargest(benchmark::State& state, const TMethodRow& method)
{
    auto grid = std::make_unique<TSquareGrid>();
    for (auto _ : state) {
        method.Build(*grid, MaxOrder);
        benchmark::DoNotOptimize(grid.get());
        benchmark::ClobberMemory();
    }
}

// A whole run and the builder alone, for every method of the table.
const bool MethodBenchmarksRegistered = [] {
    for (const TMethodRow& method : ConstructionMethods) {
        const std::string name(method.Name);
        benchmark::RegisterBenchmark(("BM_RunGeneration_" + name).c_str(),
                                     [&method](benchmark::State& state) { RunAgainstBaselines(state, method.Method); })
            ->Arg(1)
            ->Arg(99)
            ->Arg(MaxOrder)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_BuildLargest_" + name).c_str(),
                                     [&method](benchmark::State& state) { BuildLargest(state, method); })
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
