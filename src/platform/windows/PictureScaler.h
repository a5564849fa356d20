#pragma once

#include "platform/pictures/Rect.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/Letterbox.h"

#include <cstdint>
#include <vector>

namespace bc::platform {

enum class ScaleMode {
    Smooth, // linear filtering
    Sharp,  // nearest neighbour, at a whole multiple of the picture's size when one fits
};

// Scales parts of a picture into the letterbox of a larger or smaller target,
// a rectangle at a time, so that a frame that changed in a few places costs
// only those places. Every target pixel is worked out from the whole
// picture's geometry, never from the rectangle's: a part scaled alone is
// exactly what scaling the whole picture gives there, with no seams.
class PictureScaler {
public:
    PictureScaler(int pictureWidth, int pictureHeight, const Letterbox& box, ScaleMode mode);

    // The target pixels (in the target area's own coordinates, bars included)
    // that depend on the picture's pixels in changed; empty when none do.
    Rect TargetOf(const Rect& changed) const;
    // Writes the target pixels TargetOf(changed) from the picture (4 bytes a
    // pixel, pitch bytes a row, blue first) into target (the whole area).
    // Returns what it wrote.
    Rect Scale(const std::uint8_t* pixels, int pitch, const Rect& changed, const LockedPixels& target) const;

private:
    int m_pictureWidth, m_pictureHeight;
    Letterbox m_box;
    ScaleMode m_mode;
    // For each target column and row of the box: the first source pixel and,
    // when smooth, the weight of the next one (0 to 255).
    std::vector<int> m_sourceX, m_sourceY;
    std::vector<std::uint32_t> m_weightX, m_weightY;
};

} // namespace bc::platform
