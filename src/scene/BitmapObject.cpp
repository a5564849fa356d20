#include "scene/BitmapObject.h"

#include <algorithm>

namespace bc {

void BitmapObject::GenerateBitmap(const platform::Surface& picture, int width, int height, int textureX, int textureY)
{
    m_bitmap = platform::Surface(std::max(width, 0), std::max(height, 0));
    m_bitmap.BltFast(0, 0, picture, platform::Rect { textureX, textureY, textureX + width, textureY + height },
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
