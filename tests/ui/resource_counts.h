// What a long run of the program could leak, counted for this process.
#pragma once

#include <cstdint>

struct TResourceCounts {
    std::uint32_t KernelHandles;   // files, events, threads...
    std::uint32_t GdiObjects;      // as the system reports them; 0 where it does not
    std::uint32_t UserObjects;     // likewise
    std::uint32_t ThreadWindows;   // every window of this thread, children included
};

TResourceCounts CountResources();
