#pragma once

#include <cstdint>

namespace bc {

namespace platform {
class Surface;
}

// The display: the 800x600 back buffer on which every frame is composed, and
// how it reaches the screen (a window on the accelerated or the plain-window
// path, or nothing at all headless).
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The back buffer; created on first use.
platform::Surface& BackBuffer();
// Shows the composed back buffer; a lost back buffer is restored and the frame dropped.
void PresentBackBuffer();

} // namespace bc
