// The watch over the file calls of both back ends.
#include "platform/system_file.h"

#include <utility>

namespace {

TFileCallWatch& CurrentWatch()
{
    static TFileCallWatch watch;
    return watch;
}

}  // namespace

TFileCallWatch ReplaceFileCallWatch(TFileCallWatch watch)
{
    return std::exchange(CurrentWatch(), std::move(watch));
}

std::uint32_t WatchFileCall(TFileCall call, const std::string& path)
{
    const TFileCallWatch& watch = CurrentWatch();
    return watch ? watch(call, path) : 0;
}
