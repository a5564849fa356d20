/*
 * Places a fixed-size picture in an area, centred with its aspect ratio kept, and maps area points
 * back to picture pixels; the constructor computes the placement once and ToPicture reads it.
 */
#include "platform/windows/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace bc::platform {
namespace {

// Rounds toward negative infinity, unlike integer division.
std::int64_t FloorDivide(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    // For example -3 / 2 truncates to -1; the remainder is nonzero and the signs differ, so -2 is
    // returned.
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

int ToPictureAxis(int areaPosition, int offset, int size, int pictureSize)
{
    // A degenerate placement (all zero) sends every point to pixel 0 rather than dividing by zero.
    if (size <= 0 || pictureSize <= 0)
        return 0;
    // 64-bit product, so large areas cannot overflow int.
    std::int64_t pixel = FloorDivide(std::int64_t(areaPosition - offset) * pictureSize, size);
    return static_cast<int>(std::clamp<std::int64_t>(pixel, 0, pictureSize - 1));
}

} // namespace

Letterbox::Letterbox(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, LetterboxFit fit)
    : m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight), m_areaWidth(areaWidth), m_areaHeight(areaHeight)
{
    // Any non-positive size leaves the placement all zero.
    if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return;
    // 800x600 in 1920x1080: min(2, 1) = 1, so WholeMultiples gives 800x600 at (560, 240).
    const int multiple = std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
    if (fit == LetterboxFit::WholeMultiples && multiple >= 1) {
        m_width = pictureWidth * multiple;
        m_height = pictureHeight * multiple;
    }
    // Compare aspect ratios in integers: the narrower side decides the scale.
    else if (std::int64_t(areaWidth) * pictureHeight <= std::int64_t(areaHeight) * pictureWidth) {
        m_width = areaWidth;
        m_height = static_cast<int>(std::int64_t(areaWidth) * pictureHeight / pictureWidth);
    } else {
        // 800x600 in 1920x1080 with Any: 1080 by 1440, centred at x 240.
        m_height = areaHeight;
        m_width = static_cast<int>(std::int64_t(areaHeight) * pictureWidth / pictureHeight);
    }
    // An odd leftover pixel goes to the right or bottom bar.
    m_x = (areaWidth - m_width) / 2;
    m_y = (areaHeight - m_height) / 2;
}

PicturePoint Letterbox::ToPicture(int areaX, int areaY) const
{
    return { ToPictureAxis(areaX, m_x, m_width, m_pictureWidth), ToPictureAxis(areaY, m_y, m_height, m_pictureHeight) };
}

} // namespace bc::platform
