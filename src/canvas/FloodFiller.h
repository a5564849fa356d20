#pragma once

#include "platform/pictures/Surface.h"

#include <cstdint>
#include <vector>

namespace bc {

// The canvas's flood fill, on locked 32-bit pixels. The area filled is the
// 4-connected set of pixels around the seed whose red, green and blue each lie
// within 25 of the seed pixel's, inside the first `width` columns and `height`
// rows; a seed of the key grey fills nothing. Every pixel is tested at most
// once, against its colour before the fill, so the order of the work does not
// change the result. The work arrays are kept between fills.
class FloodFiller {
public:
    static constexpr int kTolerance = 25;

    // Writes colour (the fourth byte as given) over the area; the number of
    // pixels filled. A seed outside the area reads and writes nothing.
    std::int64_t Fill(const platform::LockedPixels& pixels, int width, int height, int seedX, int seedY,
        platform::Pixel colour);

private:
    struct Seed {
        int x;
        int y;
    };

    // The row's "matches and not yet filled" flags, worked out on first use.
    std::uint8_t* OpenRow(int y);
    // Pushes one seed for each run of open pixels of row y from left to right.
    void PushRuns(int y, int left, int right);

    const platform::LockedPixels* m_pixels = nullptr;
    int m_nWidth = 0;
    // The matching range of each byte of four pixels, as the row test loads them.
    std::uint8_t m_lowBytes[16] = {};
    std::uint8_t m_highBytes[16] = {};
    std::vector<std::uint8_t> m_open;
    std::vector<std::uint8_t> m_rowReady;
    std::vector<Seed> m_seeds;
};

// How pens take the painting colour: every pixel where the shape is not the
// key grey gets the colour's red, green and blue, keeping its fourth byte;
// the others are left as they are. Only the part that both cover is touched.
void RecolourShape(const platform::LockedPixels& pixels, const platform::Surface& shape, platform::Pixel colour);

} // namespace bc
