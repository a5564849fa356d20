#include "scene/BitmapObject.h"

#include <algorithm>

namespace bc {

void BitmapObject::GenerateBitmap(const platform::Surface& picture, int width, int height, int textureX, int textureY)
{
    // A frame may claim any size; the copy is never larger than the picture it comes from.
    width = std::clamp(width, 0, picture.Width());
    height = std::clamp(height, 0, picture.Height());
    m_bitmap = platform::Surface(width, height);
    m_bitmap.BltFast(0, 0, picture, platform::BoundedRectOfSize(textureX, textureY, width, height),
        platform::ColourKey::Ignore);
}

std::int32_t BitmapObject::GetPixelRGB(int x, int y) const
{
    std::optional<platform::Pixel> pixel = m_bitmap.GetPixel(x, y);
    if (!pixel)
        return -1;
    return platform::PixelRed(*pixel) | platform::PixelGreen(*pixel) << 8 | platform::PixelBlue(*pixel) << 16;
}

} // namespace bc
