// The two ways a square can be built.
#pragma once

#include <cstdint>

enum TConstructionMethod : std::uint8_t {
    cmIndian,   // each number one step up and to the right of the one before
    cmBorders,  // successive borders around a 3 x 3 core
};
