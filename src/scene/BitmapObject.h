#pragma once

#include "platform/pictures/Surface.h"

#include <cstdint>

namespace bc {

// A copy of a rectangle of a picture.
class BitmapObject {
public:
    void GenerateBitmap(const platform::Surface& picture, int width, int height, int textureX, int textureY);
    // The colour of a pixel of the copy as red | green << 8 | blue << 16; -1 outside.
    std::int32_t GetPixelRGB(int x, int y) const;
    const platform::Surface& GetHandle() const { return m_bitmap; }
    int width() const { return m_bitmap.Width(); }
    int height() const { return m_bitmap.Height(); }

private:
    platform::Surface m_bitmap;
};

} // namespace bc
