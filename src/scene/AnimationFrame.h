#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

namespace bc {

// One rectangle of an object's picture, and where it puts the object.
// ScreenX/ScreenY: -1 keeps the coordinate, below -1 moves it by the absolute
// value each time the frame is taken, 0 or more is the coordinate itself.
struct AnimationFrame {
    std::string Name;
    std::string RegionName = "nothing";
    bool IsVirt = false;
    std::int32_t textureX = 0;
    std::int32_t textureY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t ScreenX = -1;
    std::int32_t ScreenY = -1;
    std::int32_t FrameSetWidth = 0;
    std::int32_t FrameSetHeight = 0;
};

// The coordinate a frame gives an object whose coordinate is `current`.
inline std::int32_t ResolveFrameCoordinate(std::int32_t current, std::int32_t coded)
{
    if (coded == -1)
        return current;
    if (coded < -1) // a step may not wrap round past the largest coordinate
        return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t { current } - coded, INT32_MAX));
    return coded;
}

} // namespace bc
