/*
 * Walks an icon group resource, has the system decode each image it names into 32-bit pixels, and
 * checks such pixels for the shape of a 3 x 3 grid. Loading and checking meet only in TIconImage,
 * so an icon handle from elsewhere can be checked the same way. The check reduces the image to
 * runs of like columns, then of like rows, and compares the widths of those runs. Faults come back
 * as text, and an empty list means a crisp grid.
 */
#include "tests/ui/icon_images.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace {

// An icon group resource: a header of three WORDs, then one 14-byte entry per image:
// width, height, colours, reserved (BYTEs), planes, bits (WORDs), bytes (DWORD), id (WORD).
constexpr std::size_t GroupHeaderBytes = 6;
constexpr std::size_t GroupEntryBytes = 14;
// Four BYTEs, two WORDs and a DWORD come before the id: 4 + 4 + 4 = 12.
constexpr std::size_t GroupEntryIdAt = 12;

// Copies the bytes out, so the offset need not be aligned for TValue. Nothing is checked against
// the end of the data; the caller must do that first.
template <typename TValue>
TValue ReadAt(const BYTE* data, std::size_t at)
{
    TValue value;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

// Gives size * size pixels, or none if GetDIBits delivers fewer rows than asked, so callers test
// for an empty result instead of using a half-filled image.
std::vector<DWORD> BitmapPixels(HBITMAP bitmap, int size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(size) * size);
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, size, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return rows == size ? pixels : std::vector<DWORD>{};
}

constexpr DWORD Alpha(DWORD pixel)
{
    return pixel >> 24;
}

constexpr DWORD Colour(DWORD pixel)
{
    return pixel & 0x00FFFFFF;
}

std::string Widths(const std::vector<int>& widths)
{
    std::string text;
    for (int width : widths)
        text += (text.empty() ? "" : ", ") + std::to_string(width);
    return text;
}

// One line of pixels across the image (a column) or down it (a row) is clear, all of
// the grid's line colour, or crosses a cell.
enum class TStrip { Clear, Line, Cell };

struct TRun {
    TStrip Kind;
    int Width;
};

std::vector<TRun> StripRuns(const TIconImage& image, bool columns, DWORD lineColour)
{
    std::vector<TRun> runs;
    for (int strip = 0; strip < image.Size; ++strip) {
        int opaque = 0, line = 0;
        for (int along = 0; along < image.Size; ++along) {
            const int x = columns ? strip : along, y = columns ? along : strip;
            const DWORD pixel = image.Pixels[static_cast<std::size_t>(y) * image.Size + x];
            // Partly clear pixels count as opaque here; GridFaults reports them separately.
            if (Alpha(pixel) == 0)
                continue;
            ++opaque;
            line += Colour(pixel) == lineColour;
        }
        // Clear must be tested first: with no opaque pixel, line == opaque holds too (0 == 0).
        const TStrip kind = opaque == 0 ? TStrip::Clear : line == opaque ? TStrip::Line : TStrip::Cell;
        if (!runs.empty() && runs.back().Kind == kind)
            ++runs.back().Width;
        else
            runs.push_back({kind, 1});
    }
    // The clear margins around the grid are not part of it.
    if (!runs.empty() && runs.front().Kind == TStrip::Clear)
        runs.erase(runs.begin());
    // Tested for emptiness again because a wholly clear image has a single run, which the erase
    // above has just removed.
    if (!runs.empty() && runs.back().Kind == TStrip::Clear)
        runs.pop_back();
    return runs;
}

std::string Described(const std::vector<TRun>& runs)
{
    std::string text;
    for (const TRun& run : runs) {
        const char* kind = run.Kind == TStrip::Line ? "line " : run.Kind == TStrip::Cell ? "cell " : "gap ";
        text += (text.empty() ? "" : ", ") + std::string(kind) + std::to_string(run.Width);
    }
    return text;
}

// The faults of the grid in one direction; the widths of its lines and cells where it
// has the shape of a grid at all.
std::vector<std::string> StripFaults(const std::vector<TRun>& runs, std::string_view direction)
{
    const std::string where = std::string(direction) + ": ";
    // Four lines and three cells in turn make 7 runs, with lines at the even places. Widths are
    // compared only once this holds.
    bool shaped = runs.size() == 7;
    std::vector<int> lines, cells;
    for (std::size_t at = 0; shaped && at < runs.size(); ++at) {
        const TStrip expected = at % 2 == 0 ? TStrip::Line : TStrip::Cell;
        shaped = runs[at].Kind == expected;
        (expected == TStrip::Line ? lines : cells).push_back(runs[at].Width);
    }
    if (!shaped)
        return {where + "not 4 lines around 3 cells but " + Described(runs) + " px"};
    std::vector<std::string> faults;
    // Finds the first neighbours that differ, so widths 1, 1, 2, 1 are a fault and 1, 1, 1, 1 are
    // not.
    if (std::adjacent_find(lines.begin(), lines.end(), std::not_equal_to<>()) != lines.end())
        faults.push_back(where + "lines of uneven widths, " + Widths(lines) + " px");
    if (std::adjacent_find(cells.begin(), cells.end(), std::not_equal_to<>()) != cells.end())
        faults.push_back(where + "cells of uneven widths, " + Widths(cells) + " px");
    return faults;
}

}  // namespace

std::vector<TIconImage> IconGroupImages(int groupId)
{
    HRSRC group = FindResourceA(nullptr, MAKEINTRESOURCEA(groupId), RT_GROUP_ICON);
    if (!group)
        return {};
    // Resource memory belongs to the module and is not freed here.
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
    const std::size_t groupBytes = SizeofResource(nullptr, group);
    const WORD count = ReadAt<WORD>(directory, 4);
    std::vector<TIconImage> images;
    for (std::size_t entry = 0; entry < count; ++entry) {
        const std::size_t at = GroupHeaderBytes + entry * GroupEntryBytes;
        // The count comes from the resource itself, so an entry reaching past its end stops the
        // walk before it is read.
        if (at + GroupEntryBytes > groupBytes)
            break;
        const WORD id = ReadAt<WORD>(directory, at + GroupEntryIdAt);
        HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_ICON);
        if (!found)
            continue;
        // Width and height 0 without LR_DEFAULTSIZE keep the image's own size; scaling would blur
        // the very edges GridFaults measures.
        HICON icon = CreateIconFromResourceEx(static_cast<BYTE*>(LockResource(LoadResource(nullptr, found))),
                                              SizeofResource(nullptr, found), TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
        if (!icon)
            continue;
        if (std::optional<TIconImage> image = PixelsOfIcon(icon))
            images.push_back(std::move(*image));
        DestroyIcon(icon);
    }
    return images;
}

// The icon stays the caller's to destroy. Icons without a colour bitmap, or not square, give
// nullopt.
std::optional<TIconImage> PixelsOfIcon(HICON icon)
{
    // GetIconInfo creates both bitmaps for the caller, so once it succeeds every path must reach
    // the DeleteObject calls below.
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return std::nullopt;
    std::optional<TIconImage> image;
    BITMAP colour{};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof colour, &colour) && colour.bmWidth == colour.bmHeight) {
        std::vector<DWORD> pixels = BitmapPixels(info.hbmColor, colour.bmWidth);
        const std::vector<DWORD> mask = BitmapPixels(info.hbmMask, colour.bmWidth);
        // An image without an alpha channel is clear where its mask is set.
        const bool hasAlpha = std::any_of(pixels.begin(), pixels.end(), [](DWORD pixel) { return Alpha(pixel) != 0; });
        if (!hasAlpha && mask.size() == pixels.size()) {
            // A mask bit that is set reads back as white, one that is not as black. Pixel
            // 0x00123456 becomes 0xFF123456 under black and stays clear under white.
            for (std::size_t at = 0; at < pixels.size(); ++at)
                pixels[at] = Colour(pixels[at]) | (Colour(mask[at]) ? 0u : 0xFF000000u);
        }
        if (!pixels.empty())
            image = TIconImage{colour.bmWidth, std::move(pixels)};
    }
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    return image;
}

std::vector<std::string> GridFaults(const TIconImage& image)
{
    const std::string size = std::to_string(image.Size) + " px";
    const auto partlyClear = std::count_if(image.Pixels.begin(), image.Pixels.end(), [](DWORD pixel) {
        return Alpha(pixel) != 0 && Alpha(pixel) != 0xFF;
    });
    std::vector<std::string> faults;
    if (partlyClear != 0)
        faults.push_back(size + ": " + std::to_string(partlyClear) +
                         " pixels partly clear, as at a scaled image's edges, where each should be opaque or clear");
    // The grid's outer line starts at the first opaque pixel.
    const auto first = std::find_if(image.Pixels.begin(), image.Pixels.end(),
                                    [](DWORD pixel) { return Alpha(pixel) == 0xFF; });
    if (first == image.Pixels.end()) {
        faults.push_back(size + ": no opaque pixel");
        return faults;
    }
    // Only the colour is taken from this pixel; the grid's position follows from trimming the
    // clear margins in StripRuns.
    const DWORD lineColour = Colour(*first);
    const std::vector<TRun> across = StripRuns(image, true, lineColour);
    const std::vector<TRun> down = StripRuns(image, false, lineColour);
    for (const std::string& fault : StripFaults(across, "across"))
        faults.push_back(size + ", " + fault);
    for (const std::string& fault : StripFaults(down, "down"))
        faults.push_back(size + ", " + fault);
    // Compared only when both directions are even in themselves, for example cells of 4 px across
    // but 3 px down.
    if (faults.empty() && Described(across) != Described(down))
        faults.push_back(size + ": the grid is not square, across " + Described(across) + " px, down " +
                         Described(down) + " px");
    return faults;
}
