#pragma once

#include "platform/pictures/Rect.h"

#include <algorithm>

namespace bc::platform {

constexpr Rect IntersectionOf(const Rect& a, const Rect& b)
{
    return Rect { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

// The smallest rectangle holding both; an empty one adds nothing.
constexpr Rect UnionOf(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Rect { std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

} // namespace bc::platform
