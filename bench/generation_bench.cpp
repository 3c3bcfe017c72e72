// A whole run at small, middle and largest orders by both methods, and its parts alone
// (the two methods, the page's formatting, the file replacement), against the floor a
// run is held to: one plain open, write and close of the largest page's bytes.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "core/bordered_method.h"
#include "core/generation_run.h"
#include "core/indian_method.h"
#include "core/square_grid.h"
#include "document/square_document.h"
#include "platform/file_output.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for the whole program, removed at exit.
class TScratchFolder {
public:
    TScratchFolder()
    {
        std::random_device random;
        Path = fs::temp_directory_path() / ("varnelo-bench-" + std::to_string(random()));
        fs::create_directories(Path);
    }
    ~TScratchFolder()
    {
        std::error_code ignored;  // nothing is left to report to at exit
        fs::remove_all(Path, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }

private:
    fs::path Path;
};

const TScratchFolder& Scratch()
{
    static const TScratchFolder folder;
    return folder;
}

TCellStyle DefaultStyle()
{
    return {"center", "black", "8", "Normal", "Normal", "none", "Verdana"};
}

void RunGenerationAt(benchmark::State& state, TConstructionMethod method)
{
    const TGenerationRequest request{method, static_cast<std::uint16_t>(state.range(0)),
                                     Scratch().File("run.htm"), DefaultStyle()};
    for (auto _ : state)
        RunGeneration(request);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(request.OutputPath)));
}

void BM_RunGeneration_Indian(benchmark::State& state)
{
    RunGenerationAt(state, cmIndian);
}
void BM_RunGeneration_Borders(benchmark::State& state)
{
    RunGenerationAt(state, cmBorders);
}
BENCHMARK(BM_RunGeneration_Indian)->Arg(1)->Arg(99)->Arg(MaxOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RunGeneration_Borders)->Arg(1)->Arg(99)->Arg(MaxOrder)->Unit(benchmark::kMicrosecond);

std::string LargestPage()
{
    auto grid = std::make_unique<TSquareGrid>();
    BuildIndianSquare(*grid, MaxOrder);
    return FormatSquareDocument(cmIndian, MaxOrder, MagicSum(MaxOrder), *grid, DefaultStyle());
}

[[noreturn]] void ThrowErrno(const char* what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

// The floor: the same bytes with nothing but the three calls a file needs.
void BM_PlainWrite_LargestPage(benchmark::State& state)
{
    const std::string page = LargestPage();
    const std::string path = Scratch().File("plain.htm");
    for (auto _ : state) {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (file < 0)
            ThrowErrno("open");
        std::size_t done = 0;
        while (done < page.size()) {
            const ssize_t written = ::write(file, page.data() + done, page.size() - done);
            if (written <= 0) {
                ::close(file);
                ThrowErrno("write");
            }
            done += static_cast<std::size_t>(written);
        }
        if (::close(file) != 0)
            ThrowErrno("close");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_PlainWrite_LargestPage)->Unit(benchmark::kMicrosecond);

// The run's own way to the file, without building or formatting.
void BM_ReplaceFileContents_LargestPage(benchmark::State& state)
{
    const std::string page = LargestPage();
    const std::string path = Scratch().File("replaced.htm");
    for (auto _ : state)
        ReplaceFileContents(path, page);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}
BENCHMARK(BM_ReplaceFileContents_LargestPage)->Unit(benchmark::kMicrosecond);

void BM_FormatSquareDocument_Largest(benchmark::State& state)
{
    auto grid = std::make_unique<TSquareGrid>();
    BuildIndianSquare(*grid, MaxOrder);
    const TCellStyle style = DefaultStyle();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatSquareDocument(cmIndian, MaxOrder, MagicSum(MaxOrder), *grid, style));
}
BENCHMARK(BM_FormatSquareDocument_Largest)->Unit(benchmark::kMicrosecond);

template <void (*Build)(TSquareGrid&, std::uint16_t)>
void BuildLargest(benchmark::State& state)
{
    auto grid = std::make_unique<TSquareGrid>();
    for (auto _ : state) {
        Build(*grid, MaxOrder);
        benchmark::DoNotOptimize(grid.get());
        benchmark::ClobberMemory();
    }
}
void BM_BuildIndianSquare_Largest(benchmark::State& state)
{
    BuildLargest<BuildIndianSquare>(state);
}
void BM_BuildBorderedSquare_Largest(benchmark::State& state)
{
    BuildLargest<BuildBorderedSquare>(state);
}
BENCHMARK(BM_BuildIndianSquare_Largest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildBorderedSquare_Largest)->Unit(benchmark::kMicrosecond);

}  // namespace
