// Replacing a file that another program has open: a holder that only glances at it is
// waited for a moment, a holder that keeps it is reported, and the waits are bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <windows.h>

#include "platform/file_output.h"
#include "platform/glance_wait.h"
#include "platform/windows_error_codes.h"
#include "tests/support/replacement_error.h"
#include "tests/support/scratch_folder.h"

namespace {

using std::chrono::milliseconds;

const std::string PreviousPage = "<html>\r\nthe previous page\r\n</html>\r\n";
const std::string NewPage = "<html>\r\nthe new page\r\n</html>\r\n";

// Another opener of the target, as a previewer or an editor would be.
class THolder {
public:
    THolder(const std::string& path, DWORD access, DWORD sharing)
        : Handle(CreateFileA(path.c_str(), access, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        if (Handle == INVALID_HANDLE_VALUE)
            throw std::runtime_error("cannot hold " + path + " open: error " + std::to_string(GetLastError()));
    }
    ~THolder() { LetGo(); }
    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

    void LetGo()
    {
        if (Handle != INVALID_HANDLE_VALUE)
            CloseHandle(std::exchange(Handle, INVALID_HANDLE_VALUE));
    }

private:
    HANDLE Handle;
};

// A clock that moves when the replacement pauses, and lets a test act in a pause. It is
// read after each refused try; a try that takes time moves it on by TryTime first.
class TTestClock {
public:
    TTestClock()
        : Previous(ReplaceWaitClock({[this] {
                                         Time += TryTime;
                                         Reads.push_back(Time);
                                         if (InRead)
                                             InRead();
                                         return Time;
                                     },
                                     [this](milliseconds pause) {
                                         Pauses.push_back(pause);
                                         Time += std::max(pause, milliseconds{0});  // as a sleep would
                                         if (InPause)
                                             InPause(Pauses.size());
                                     }}))
    {
    }
    ~TTestClock() { ReplaceWaitClock(std::move(Previous)); }
    TTestClock(const TTestClock&) = delete;
    TTestClock& operator=(const TTestClock&) = delete;

    std::vector<milliseconds> Pauses;
    std::function<void(std::size_t pauseNumber)> InPause;
    std::function<void()> InRead;
    milliseconds TryTime{0};
    std::vector<std::chrono::steady_clock::time_point> Reads;

    milliseconds Waited() const
    {
        milliseconds total{0};
        for (const milliseconds pause : Pauses)
            total += pause;
        return total;
    }

private:
    std::chrono::steady_clock::time_point Time{};
    TWaitClock Previous;
};

constexpr DWORD ShareRead = FILE_SHARE_READ;
constexpr DWORD ShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

enum class TWait { None, Some, All };

struct THolderCase {
    const char* Name;
    DWORD Access;
    DWORD Sharing;
    std::optional<std::size_t> LetsGoInPause;  // never, if empty
    std::uint32_t Code;                        // 0: replaced
    TWait Wait;
};

class FileHolders : public testing::TestWithParam<THolderCase> {};

TEST_P(FileHolders, AreWaitedForOnlyWhileTheyMayLetGo)
{
    const THolderCase& c = GetParam();
    TScratchFolder scratch;
    const std::string target = scratch.File("page.htm");
    WriteBytes(target, PreviousPage);
    THolder holder(target, c.Access, c.Sharing);
    TTestClock clock;
    clock.InPause = [&](std::size_t pause) {
        if (c.LetsGoInPause == pause)
            holder.LetGo();
    };

    EXPECT_EQ(ReplacementError(target, NewPage), c.Code);

    holder.LetGo();
    EXPECT_EQ(ReadBytes(target), c.Code == 0 ? NewPage : PreviousPage);
    EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
    EXPECT_LE(clock.Waited(), GlanceWaitLimit);
    switch (c.Wait) {
    case TWait::None:
        EXPECT_TRUE(clock.Pauses.empty()) << "waited " << clock.Waited().count() << " ms for a holder that keeps it";
        break;
    case TWait::Some:
        EXPECT_EQ(clock.Pauses.size(), *c.LetsGoInPause);
        break;
    case TWait::All:
        EXPECT_EQ(clock.Waited(), GlanceWaitLimit) << "gave up before the time was up";
        break;
    }
}

using namespace WindowsError;

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileHolders,
    testing::Values(
        THolderCase{"ReaderSharingReadLetsGo", GENERIC_READ, ShareRead, 1, 0, TWait::Some},
        THolderCase{"ReaderSharingReadKeepsIt", GENERIC_READ, ShareRead, std::nullopt, SharingViolation, TWait::All},
        THolderCase{"ReaderSharingReadWriteLetsGo", GENERIC_READ, ShareReadWrite, 3, 0, TWait::Some},
        // It refuses the move for good, but lets the page be written in place.
        THolderCase{"ReaderSharingReadWriteKeepsIt", GENERIC_READ, ShareReadWrite, std::nullopt, 0, TWait::All},
        // It would let go in the first pause, but a writer is not waited for.
        THolderCase{"WriterSharingRead", GENERIC_WRITE, ShareRead, 1, SharingViolation, TWait::None},
        THolderCase{"WriterSharingReadWrite", GENERIC_READ | GENERIC_WRITE, ShareReadWrite, 1, SharingViolation,
                    TWait::None}),
    [](const testing::TestParamInfo<THolderCase>& param) { return std::string(param.param.Name); });

// Each refused try takes time of its own, which the limit counts too: no try that the
// clock is read after starts later than the limit after the first refusal, however slow
// the tries, and a holder that keeps the file is tried until then; only one last try
// follows, without a pause.
TEST(FileHolders, AreTriedNoLongerThanTheLimitWhenEachTryTakesTime)
{
    const struct {
        const char* Name;
        DWORD Sharing;
        std::uint32_t Code;  // 0: written in place once the tries are over
    } holders[] = {
        {"a reader sharing read, refused at the check", ShareRead, SharingViolation},
        {"a reader sharing read and write, refused at the move", ShareReadWrite, 0},
    };
    for (const auto& h : holders) {
        for (const milliseconds tryTime : {milliseconds{1}, milliseconds{7}, milliseconds{25}, milliseconds{60},
                                           milliseconds{150}}) {
            SCOPED_TRACE(std::string(h.Name) + ", each try " + std::to_string(tryTime.count()) + " ms");
            TScratchFolder scratch;
            const std::string target = scratch.File("page.htm");
            WriteBytes(target, PreviousPage);
            THolder holder(target, GENERIC_READ, h.Sharing);
            TTestClock clock;
            clock.TryTime = tryTime;

            EXPECT_EQ(ReplacementError(target, NewPage), h.Code);

            ASSERT_FALSE(clock.Reads.empty()) << "the replacement never read the clock";
            const auto firstRefusal = clock.Reads.front();
            const auto lastTryStart = clock.Reads.back() - tryTime;
            const auto sinceFirstRefusal = [&](std::chrono::steady_clock::time_point time) {
                return std::chrono::duration_cast<milliseconds>(time - firstRefusal);
            };
            EXPECT_LE(sinceFirstRefusal(lastTryStart), GlanceWaitLimit)
                << "the last try started " << sinceFirstRefusal(lastTryStart).count() << " ms after the first refusal";
            EXPECT_TRUE(sinceFirstRefusal(clock.Reads.back()) >= GlanceWaitLimit ||
                        clock.Pauses.size() == GlancePauses.size())
                << "gave up " << sinceFirstRefusal(clock.Reads.back()).count()
                << " ms after the first refusal, with pauses left";
            holder.LetGo();
            EXPECT_EQ(ReadBytes(target), h.Code == 0 ? NewPage : PreviousPage);
            EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
        }
    }
}

// A holder that lets go just as the wait is used up (when the clock is read and every
// pause has been made) gets one more try: its glance fails nothing, and the page is
// replaced by the move.
TEST(FileHolders, ThatLetGoAsTheWaitEndsAreTriedOnceMore)
{
    for (const DWORD sharing : {ShareRead, ShareReadWrite}) {
        SCOPED_TRACE(sharing == ShareRead ? "sharing read, refused at the check" : "sharing writing, refused at the move");
        TScratchFolder scratch;
        const std::string target = scratch.File("page.htm");
        WriteBytes(target, PreviousPage);
        THolder holder(target, GENERIC_READ, sharing);
        TTestClock clock;
        clock.InRead = [&] {
            if (clock.Pauses.size() == GlancePauses.size())
                holder.LetGo();
        };

        EXPECT_EQ(ReplacementError(target, NewPage), 0U) << "refused after the wait, though the holder had let go";

        EXPECT_EQ(clock.Waited(), GlanceWaitLimit);
        EXPECT_EQ(ReadBytes(target), NewPage);
        EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
    }
}

// A real holder in a thread of its own, on the real clock: it opens the target for a few
// milliseconds at a time, then lets it be for a few, as a previewer or an indexer would.
// Every replacement must get through (a reader that shares writing may have the page
// written in place), a glance at the last moment included.
struct TGlancerCase {
    const char* Name;
    DWORD Sharing;
    DWORD HeldMs;
    DWORD FreeMs;
    int Replacements;
    int EnoughPauses;  // ends early once the glances got in the way this often; 0: never
};

class FileGlancer : public testing::TestWithParam<TGlancerCase> {};

TEST_P(FileGlancer, NeverMakesAReplacementFail)
{
    const TGlancerCase& c = GetParam();
    TScratchFolder scratch;
    const std::string target = scratch.File("page.htm");
    WriteBytes(target, PreviousPage);

    std::atomic<bool> stop{false};
    std::atomic<int> glances{0};
    std::thread glancer([&] {
        while (!stop) {
            const HANDLE file =
                CreateFileA(target.c_str(), GENERIC_READ, c.Sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                ++glances;
                Sleep(c.HeldMs);
                CloseHandle(file);
            }
            Sleep(c.FreeMs);
        }
    });
    // Counts the waits on the real clock, so that the test knows the glances got in the way.
    std::atomic<int> pauses{0};
    const TWaitClock real = ReplaceWaitClock({});
    ReplaceWaitClock({real.Now, [&](milliseconds pause) {
                          ++pauses;
                          real.Pause(pause);
                      }});

    int failures = 0;
    int replacements = 0;
    for (; replacements < c.Replacements && (c.EnoughPauses == 0 || pauses < c.EnoughPauses); ++replacements) {
        if (const std::uint32_t error = ReplacementError(target, NewPage)) {
            ++failures;
            ADD_FAILURE() << "replacement " << replacements << " failed with \"" << EInOutError(error).what() << "\"";
        }
    }
    stop = true;
    glancer.join();
    ReplaceWaitClock(real);

    EXPECT_EQ(failures, 0) << "of " << replacements << " replacements";
    EXPECT_GT(glances, 0);
    EXPECT_GT(pauses, 0) << "in " << replacements << " replacements no glance got in the way; the test showed nothing";
    EXPECT_EQ(ReadBytes(target), NewPage);
    EXPECT_EQ(FolderEntries(scratch.Path()), std::vector<std::string>{"page.htm"});
}

INSTANTIATE_TEST_SUITE_P(Sharing, FileGlancer,
                         testing::Values(TGlancerCase{"SharingRead", ShareRead, 2, 4, 400, 5},
                                         TGlancerCase{"SharingReadWrite", ShareReadWrite, 2, 4, 400, 5},
                                         // Held most of the time: the glance at the last moment.
                                         TGlancerCase{"SharingReadWriteHeldLonger", ShareReadWrite, 10, 4, 600, 0}),
                         [](const testing::TestParamInfo<TGlancerCase>& param) {
                             return std::string(param.param.Name);
                         });

}  // namespace
