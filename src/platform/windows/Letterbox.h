#pragma once

namespace bc::platform {

struct PicturePoint {
    int x = 0;
    int y = 0;
    bool operator==(const PicturePoint&) const = default;
};

// Where a fixed-size picture goes in an area of another size: as large as fits
// (or at a whole multiple of its size) with its aspect ratio kept, centred, with bars on the two free sides; and
// the way back from a point of the area to a pixel of the picture.
enum class LetterboxFit {
    Any,            // as large as fits
    WholeMultiples, // the largest whole multiple of the picture's size that fits, else as large as fits
};

class Letterbox {
public:
    Letterbox(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, LetterboxFit fit = LetterboxFit::Any);

    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // True when the picture covers the whole area (no bars to clear).
    bool FillsArea() const { return m_x == 0 && m_y == 0 && m_width == m_areaWidth && m_height == m_areaHeight; }

    // The picture pixel under a point of the area, rounded down; points on the
    // bars or outside the area map to the nearest edge pixel.
    PicturePoint ToPicture(int areaX, int areaY) const;

private:
    int m_pictureWidth, m_pictureHeight;
    int m_areaWidth, m_areaHeight;
    int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};

} // namespace bc::platform
