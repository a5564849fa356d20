#pragma once

#include <cstdint>
#include <vector>

namespace bc::test {

// Red, green and blue of one pixel of a window's own surface (the plain-window
// path draws there); empty when the window has no surface or the pixel is outside it.
std::vector<int> WindowSurfaceRgb(std::uint32_t windowId, int x, int y);

} // namespace bc::test
