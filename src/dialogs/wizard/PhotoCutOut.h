#pragma once

#include "platform/pictures/Surface.h"

#include <span>

// The picture work of the photo wizard: the face cut out along the outline
// the parent clicked and shrunk to the cursor's 32 x 32 pixels, then put on
// the doctor's suit. Plain functions on surfaces, apart from the windows.
namespace bc::photo {

inline constexpr platform::Pixel kGrey = platform::MakePixel(200, 200, 200);
inline constexpr int kFaceSize = 32;
// The part of the 64 x 128 composition that Stage 3's box shows and that is
// saved as the photo cursor's picture.
inline constexpr int kDoctorWidth = 62;
inline constexpr int kDoctorHeight = 126;

// One outline point: the point clicked and the point before it (the first
// point repeats itself), in photo pixels.
struct OutlineRecord {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct Point {
    int x = 0;
    int y = 0;
};

// value - 0.5 and value + 0.5 rounded to the nearest whole number, halves to
// even: floor(3.0) is 2, floor(2.0) is 2.
int floor(double value);
int ceiling(double value);
// Each channel alpha x from / 255 + (255 - alpha) x to / 255, rounded halves to even.
platform::Pixel BlendColor(platform::Pixel from, platform::Pixel to, int alpha);

// Bilinear resampling of the nOrigWidth x nOrigHeight top-left part of source
// to nWidth x nHeight: target pixel (i, j) reads around (nOrigWidth / nWidth x i,
// nOrigHeight / nHeight x j) with floor() above; pixels that cannot be read
// count as black.
platform::Surface Resize(const platform::Surface& source, int nOrigWidth, int nOrigHeight, int nWidth, int nHeight);

// Fills the polygon with the nonzero winding rule: a pixel whose centre the
// outline winds around is set. Fewer than three points enclose nothing.
void FillPolygon(platform::Surface& target, std::span<const Point> points, platform::Pixel colour);

// The 32 x 32 face: the outline's bounding box of the photo, photo inside the
// polygon and grey outside, resized. With no box to cut (no point, one
// point, all points on a line across or along) the face is all grey.
platform::Surface CutOutFace(const platform::Surface& photo, std::span<const OutlineRecord> outline);

// The composition: grey, the suit's (0, 0, 64, 96) at (0, 32), the face at
// (16 + dx, dy) with its grey transparent; kDoctorWidth x kDoctorHeight.
// A missing suit leaves the grey.
platform::Surface CompositePicture(const platform::Surface* suit, const platform::Surface& face, int dx, int dy);

} // namespace bc::photo
