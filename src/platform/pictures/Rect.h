#pragma once

#include <algorithm>
#include <cstdint>

namespace bc::platform {

// A pixel rectangle as the drawing calls take it: left and top are inside,
// right and bottom lie just outside, so the width is right - left. A rectangle
// whose right is left of its left (or bottom above its top) is malformed.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsMalformed() const { return right < left || bottom < top; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Rect RectOfSize(int left, int top, int width, int height)
{
    return Rect { left, top, left + width, top + height };
}

// Positions and sizes from data files are 32-bit and their sums may not fit an
// int. Edges made from them are held within this bound, far beyond any surface,
// so that widths and clipping stay exact for every real picture and never overflow.
inline constexpr std::int64_t MaxRectCoordinate = std::int64_t { 1 } << 29;

constexpr int BoundedCoordinate(std::int64_t value)
{
    return static_cast<int>(std::clamp(value, -MaxRectCoordinate, MaxRectCoordinate));
}

constexpr Rect BoundedRectOfSize(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    return Rect { BoundedCoordinate(left), BoundedCoordinate(top), BoundedCoordinate(left + width),
        BoundedCoordinate(top + height) };
}

} // namespace bc::platform
