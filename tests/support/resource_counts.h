// What a long run of the program could leak, counted for this process.
#pragma once

#include <cstdint>
#include <optional>

struct TResourceCounts {
    std::uint32_t KernelHandles;   // files, events, threads...
    // The system's count; where it keeps none (Wine), the live entries of the
    // process's GDI handle table. Nothing when neither can be read.
    std::optional<std::uint32_t> GdiObjects;
    // The system's count. Wine keeps none and has no table to read: there only the
    // windows below are counted.
    std::optional<std::uint32_t> UserObjects;
    std::uint32_t ThreadWindows;   // every window of this thread, children included
};

TResourceCounts CountResources();
