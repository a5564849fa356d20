#pragma once

#include "platform/windows/InputSink.h"

#include <cstdint>
#include <vector>

namespace bc::test {

// Input of a window that a test only looks at: it goes nowhere.
struct NoInput : platform::InputSink {
    void OnMouseDown(int, int) override { }
    void OnMouseMove(int, int) override { }
    void OnMouseUp(int, int) override { }
    void OnEscape() override { }
    void OnFocusChanged(bool) override { }
    void OnCloseRequested() override { }
};

// Red, green and blue of one pixel of a window's own surface (the plain-window
// path draws there); empty when the window has no surface or the pixel is outside it.
std::vector<int> WindowSurfaceRgb(std::uint32_t windowId, int x, int y);

} // namespace bc::test
