#pragma once

#include "platform/pictures/Rect.h"
#include "platform/pictures/Surface.h"

#include <vector>

namespace bc {

// Rows are compared in bands of this many; each band that changed gives one
// rectangle (the columns from its first to its last changed pixel), and
// neighbouring bands join when that wastes little.
inline constexpr int kChangedBandRows = 16;

// The rectangles in which frame differs from shown (the picture on the screen
// now, frame.width * frame.height pixels, row after row), which is brought up
// to date. A shown copy of another size is replaced and the whole frame
// returned. Nothing changed gives no rectangle.
std::vector<platform::Rect> TakeChangedAreas(const platform::LockedPixels& frame, std::vector<platform::Pixel>& shown);

} // namespace bc
