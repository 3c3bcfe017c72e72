// How long a replacement waits for a program that only glances at its target (a
// previewer, an indexer, a virus scanner): such a holder lets go within milliseconds.
#pragma once

#include <array>
#include <chrono>
#include <functional>

// A refused step is tried again after each pause in turn, and no pause ends later than the
// limit after the first refusal of one replacement; then it is tried once more, at once,
// for a holder that has just let go, and only then reported.
inline constexpr std::array<std::chrono::milliseconds, 6> GlancePauses{
    std::chrono::milliseconds{2},  std::chrono::milliseconds{4},  std::chrono::milliseconds{8},
    std::chrono::milliseconds{16}, std::chrono::milliseconds{30}, std::chrono::milliseconds{40}};
inline constexpr std::chrono::milliseconds GlanceWaitLimit{100};

// The clock the waits are kept by. Tests put their own in its place, to see each pause,
// act in it, and keep the time themselves.
struct TWaitClock {
    std::function<std::chrono::steady_clock::time_point()> Now;
    std::function<void(std::chrono::milliseconds)> Pause;
};

// Gives the clock it replaces.
TWaitClock ReplaceWaitClock(TWaitClock clock);
