// The program's icon image by image, as the system decodes it from the executable's
// resources, and what makes an image of a grid crisp at its size.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// One square image, its pixels row by row from the top, each 0xAARRGGBB.
struct TIconImage {
    int Size = 0;
    std::vector<DWORD> Pixels;

    bool operator==(const TIconImage&) const = default;
};

// Every image of this module's icon group of this id, in the group's order.
std::vector<TIconImage> IconGroupImages(int groupId);

// What a window or a shell shows of this icon; none where the system gives no pixels.
std::optional<TIconImage> PixelsOfIcon(HICON icon);

// Where an image is not a 3 x 3 grid drawn on whole pixels: one line per fault, naming
// the size and what is uneven. A grid is crisp when every pixel is either opaque or
// clear, its lines are all of one whole width and its cells of another, across and down.
std::vector<std::string> GridFaults(const TIconImage& image);
