#pragma once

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

} // namespace bc::platform
