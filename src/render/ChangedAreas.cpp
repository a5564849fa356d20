/*
 * Finds the parts of a frame that differ from the stored copy of the picture on screen, and
 * updates that copy as it scans. Rows are compared band by band. Each changed row is narrowed to
 * the span from its first to its last differing pixel. A band's changed rows give one bounding
 * rectangle, which is merged into the previous rectangle when WorthJoining finds the union cheap.
 */
#include "render/ChangedAreas.h"

#include <algorithm>
#include <cstring>

namespace bc {
namespace {

constexpr std::int64_t Area(const platform::Rect& rect)
{
    return std::int64_t { rect.Width() } * rect.Height();
}

// Two rectangles, one below the other, join when the rectangle holding both
// (and the rows between them) costs at most a quarter more than the two
// apart: a ball and a paddle far apart stay two, a picture that changed all
// over becomes one.
bool WorthJoining(const platform::Rect& above, const platform::Rect& below)
{
    const platform::Rect joined { std::min(above.left, below.left), above.top, std::max(above.right, below.right),
        below.bottom };
    // Example: two 10x16 rectangles stacked directly give a 10x32 union, 320 * 4 = 1280 <= 320 * 5
    // = 1600, so they join; the same pair 400 rows apart gives 10x416, 16640 > 1600, so they stay
    // two.
    return Area(joined) * 4 <= (Area(above) + Area(below)) * 5;
}

} // namespace

std::vector<platform::Rect> TakeChangedAreas(const platform::LockedPixels& frame, std::vector<platform::Pixel>& shown)
{
    std::vector<platform::Rect> areas;
    if (frame.width <= 0 || frame.height <= 0)
        return areas;
    const std::size_t width = static_cast<std::size_t>(frame.width);
    const std::size_t rowBytes = width * sizeof(platform::Pixel);
    // A copy of another size, such as an empty one, cannot be compared, so the whole frame is
    // copied and reported.
    if (shown.size() != width * static_cast<std::size_t>(frame.height)) {
        shown.resize(width * static_cast<std::size_t>(frame.height));
        for (int y = 0; y < frame.height; ++y)
            std::memcpy(&shown[static_cast<std::size_t>(y) * width], frame.Row(y), rowBytes);
        areas.push_back(platform::Rect { 0, 0, frame.width, frame.height });
        return areas;
    }
    for (int bandTop = 0; bandTop < frame.height; bandTop += kChangedBandRows) {
        const int bandBottom = std::min(bandTop + kChangedBandRows, frame.height);
        // Starts inverted, left past right and top past bottom, so the first changed row's min and
        // max set every side; a band with no changed row stays empty.
        platform::Rect band { frame.width, frame.height, 0, 0 };
        for (int y = bandTop; y < bandBottom; ++y) {
            const platform::Pixel* now = frame.Row(y);
            platform::Pixel* before = &shown[static_cast<std::size_t>(y) * width];
            if (std::memcmp(now, before, rowBytes) == 0)
                continue;
            int left = 0;
            // No bounds check is needed: memcmp found a difference, so both scans stop inside the
            // row.
            while (now[left] == before[left])
                ++left;
            int right = frame.width;
            while (now[right - 1] == before[right - 1])
                --right;
            std::memcpy(before + left, now + left, static_cast<std::size_t>(right - left) * sizeof(platform::Pixel));
            band.left = std::min(band.left, left);
            band.right = std::max(band.right, right);
            band.top = std::min(band.top, y);
            band.bottom = y + 1;
        }
        if (band.IsEmpty())
            continue;
        if (!areas.empty() && WorthJoining(areas.back(), band)) {
            platform::Rect& last = areas.back();
            last = platform::Rect { std::min(last.left, band.left), last.top, std::max(last.right, band.right),
                band.bottom };
        } else {
            areas.push_back(band);
        }
    }
    return areas;
}

} // namespace bc
