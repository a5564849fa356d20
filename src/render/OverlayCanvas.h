#pragma once

#include "platform/Surface.h"

#include <cstddef>
#include <string>
#include <vector>

namespace bc {

// Draws over a locked picture for a moment: every pixel it covers is kept
// first, and Restore (or the destructor) puts them all back, so a frame can
// carry an overlay to the window and be exactly the game's frame again
// afterwards, for the cost of the pixels drawn rather than a copy of the
// frame. Drawing is clipped to the picture. Text uses a small built-in font.
class OverlayCanvas {
public:
    static constexpr int kGlyphWidth = 6;
    static constexpr int kLineHeight = 11;

    // A run of pixels kept before it was drawn over: a piece of a row (step
    // 1) or of a column (step one row).
    struct Kept {
        platform::Pixel* at;
        std::size_t first; // into kept
        int count;
        std::ptrdiff_t step;
    };
    // What the canvas keeps; held by the caller from frame to frame, so that
    // drawing allocates nothing once it has grown.
    struct Memory {
        std::vector<Kept> runs;
        std::vector<platform::Pixel> kept; // grown as needed, never shrunk
    };

    OverlayCanvas(const platform::LockedPixels& pixels, Memory& memory);
    ~OverlayCanvas() { Restore(); }
    OverlayCanvas(const OverlayCanvas&) = delete;
    OverlayCanvas& operator=(const OverlayCanvas&) = delete;

    int Width() const { return m_pixels.width; }
    int Height() const { return m_pixels.height; }

    // Inclusive ends.
    void HorizontalLine(int left, int right, int y, platform::Pixel colour);
    void VerticalLine(int x, int top, int bottom, platform::Pixel colour);
    void Outline(int left, int top, int width, int height, platform::Pixel colour);
    void Fill(int left, int top, int width, int height, platform::Pixel colour);
    // One line of text, its top-left corner at (left, top); characters
    // outside printable ASCII show as "?".
    void Text(int left, int top, const std::string& text, platform::Pixel colour);

    // Puts back every pixel drawn over, newest first.
    void Restore();

private:
    void Keep(platform::Pixel* at, int count, std::ptrdiff_t step);

    const platform::LockedPixels& m_pixels;
    std::vector<Kept>& m_runs;
    std::vector<platform::Pixel>& m_kept;
    std::size_t m_keptCount = 0; // of m_kept, in use
};

} // namespace bc
