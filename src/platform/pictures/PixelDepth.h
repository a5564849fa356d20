#pragma once

#include <cstdint>

namespace bc::platform {

// A pixel is 0x00RRGGBB: in memory the bytes of a pixel are blue, green, red
// and a fourth byte that the drawing code keeps at 0.
using Pixel = std::uint32_t;

// How many bits of colour a surface keeps. Every surface stores 32-bit
// pixels; a Reduced565 surface holds only what a 16-bit display shows: each
// pixel cut to 5 bits of red, 6 of green and 5 of blue, then widened back to
// 8 bits a channel by repeating its high bits. Colours that a 16-bit display
// cannot tell apart are then the same 32-bit pixel, so colour keys stay exact
// compares.
enum class PixelDepth { Full, Reduced565 };

// The 16-bit 5-6-5 value of a pixel: red in the top 5 bits, blue in the low 5.
constexpr std::uint16_t PackPixel565(Pixel pixel)
{
    return static_cast<std::uint16_t>(((pixel >> 8) & 0xF800u) | ((pixel >> 5) & 0x07E0u) | ((pixel >> 3) & 0x001Fu));
}

// The 32-bit pixel a 16-bit display shows for a 5-6-5 value.
constexpr Pixel UnpackPixel565(std::uint32_t value)
{
    const Pixel red = (value >> 11) & 0x1F;
    const Pixel green = (value >> 5) & 0x3F;
    const Pixel blue = value & 0x1F;
    return (((red << 3) | (red >> 2)) << 16) | (((green << 2) | (green >> 4)) << 8) | ((blue << 3) | (blue >> 2));
}

constexpr Pixel ReducePixel(Pixel pixel, PixelDepth depth)
{
    return depth == PixelDepth::Reduced565 ? UnpackPixel565(PackPixel565(pixel)) : pixel;
}

// A value in the display's pixel format (a 5-6-5 value at Reduced565, 0x00RRGGBB
// otherwise) as the pixel it stands for.
constexpr Pixel PixelOfDisplayValue(std::uint32_t value, PixelDepth depth)
{
    return depth == PixelDepth::Reduced565 ? UnpackPixel565(value) : (value & 0xFFFFFFu);
}

} // namespace bc::platform
