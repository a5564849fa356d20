/*
 * Image helpers for the photo wizard. CutOutFace fills the outline into a mask, keeps the photo
 * inside it and grey outside, and scales that box to a square face. CompositePicture draws a suit
 * and the face onto a grey picture, keying out the face's grey. Resize does the bilinear scaling
 * and FillPolygon the nonzero-winding scanline fill.
 */
#include "dialogs/wizard/PhotoCutOut.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bc::photo {
namespace {

int RoundHalfEven(double value)
{
    // Under the default rounding mode, std::nearbyint rounds halves to even: 2.5 gives 2 and 3.5
    // gives 4.
    return static_cast<int>(std::nearbyint(value));
}

platform::Pixel PixelOrBlack(const platform::Surface& source, int x, int y, int width, int height)
{
    // Points outside width × height, which may be smaller than the requested original size, read
    // as black.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return source.GetPixel(x, y).value_or(0);
}

} // namespace

// Subtracts 0.5 and then rounds half to even: floor(2.7) is 2, and floor(2.0) is 2 by way of 1.5.
int floor(double value)
{
    return RoundHalfEven(value - 0.5);
}

// Adds 0.5 and then rounds half to even: ceiling(2.3) is 3.
int ceiling(double value)
{
    return RoundHalfEven(value + 0.5);
}

platform::Pixel BlendColor(platform::Pixel from, platform::Pixel to, int alpha)
{
    auto blend = [alpha](int a, int b) {
        // Alpha 255 gives from and 0 gives to. With alpha 128, mixing 200 and 100 gives
        // 128·200/255 + 127·100/255 ≈ 150.2, which rounds to 150.
        return RoundHalfEven(alpha * a / 255.0 + (255 - alpha) * b / 255.0) & 0xFF;
    };
    return platform::MakePixel(blend(platform::PixelRed(from), platform::PixelRed(to)),
        blend(platform::PixelGreen(from), platform::PixelGreen(to)), blend(platform::PixelBlue(from), platform::PixelBlue(to)));
}

platform::Surface Resize(const platform::Surface& source, int nOrigWidth, int nOrigHeight, int nWidth, int nHeight)
{
    platform::Surface target(std::max(nWidth, 0), std::max(nHeight, 0));
    if (nWidth <= 0 || nHeight <= 0)
        return target;
    const int width = std::min(nOrigWidth, source.Width());
    const int height = std::min(nOrigHeight, source.Height());
    // Source pixels per target pixel: shrinking 200 to 100 gives a step of 2.0, so target column 3
    // samples from source x 6.
    const double stepX = static_cast<double>(nOrigWidth) / nWidth;
    const double stepY = static_cast<double>(nOrigHeight) / nHeight;
    for (int j = 0; j < nHeight; ++j) {
        const double c = stepY * j;
        const int y = floor(c);
        const double fy = c - y;
        // At the last source row the second row falls back to the first, so edge pixels are not
        // blended with black.
        const int y2 = y + 1 < nOrigHeight ? y + 1 : y;
        for (int i = 0; i < nWidth; ++i) {
            const double a = stepX * i;
            const int x = floor(a);
            const double fx = a - x;
            const int x2 = x + 1 < nOrigWidth ? x + 1 : x;
            const platform::Pixel p00 = PixelOrBlack(source, x, y, width, height);
            const platform::Pixel p10 = PixelOrBlack(source, x2, y, width, height);
            const platform::Pixel p01 = PixelOrBlack(source, x, y2, width, height);
            const platform::Pixel p11 = PixelOrBlack(source, x2, y2, width, height);
            auto channel = [&](int (*part)(platform::Pixel)) {
                // Each channel is interpolated across x on both rows and then across y, with every
                // stage rounded and masked to one byte.
                const int top = RoundHalfEven((1 - fx) * part(p00) + fx * part(p10)) & 0xFF;
                const int bottom = RoundHalfEven((1 - fx) * part(p01) + fx * part(p11)) & 0xFF;
                return RoundHalfEven((1 - fy) * top + fy * bottom) & 0xFF;
            };
            const platform::Pixel colour = platform::MakePixel(
                channel(platform::PixelRed), channel(platform::PixelGreen), channel(platform::PixelBlue));
            target.SetPixel(i, j, BlendColor(colour, platform::MakePixel(255, 255, 255), 255));
        }
    }
    return target;
}

void FillPolygon(platform::Surface& target, std::span<const Point> points, platform::Pixel colour)
{
    if (points.size() < 3)
        return;
    const std::size_t count = points.size();
    struct Crossing {
        double x;
        int winding;
    };
    std::vector<Crossing> crossings;
    for (int y = 0; y < target.Height(); ++y) {
        const double cy = y + 0.5;
        crossings.clear();
        for (std::size_t k = 0; k < count; ++k) {
            const Point& a = points[k];
            const Point& b = points[(k + 1) % count];
            if (a.y == b.y)
                continue;
            // Half-open in y, so a vertex between two edges is crossed once.
            const bool upward = a.y < b.y;
            const double low = upward ? a.y : b.y;
            const double high = upward ? b.y : a.y;
            if (cy < low || cy >= high)
                continue;
            // Finds where the edge crosses the row centre y + 0.5. Upward edges add 1 and downward
            // edges subtract 1 for the winding sum.
            const double x = a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            crossings.push_back({ x, upward ? 1 : -1 });
        }
        if (crossings.empty())
            continue;
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        int winding = 0;
        // Fills wherever the running winding sum is nonzero. A row crossed at x 2.3 (+1) and 7.8
        // (-1) fills pixels 2 through 7, whose centres lie inside.
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            winding += crossings[k].winding;
            if (winding == 0)
                continue;
            // Pixels whose centre lies between this crossing and the next.
            const int from = std::max(0, static_cast<int>(std::ceil(crossings[k].x - 0.5)));
            const int to = std::min(target.Width(), static_cast<int>(std::ceil(crossings[k + 1].x - 0.5)));
            for (int x = from; x < to; ++x)
                target.SetPixel(x, y, colour);
        }
    }
}

platform::Surface CutOutFace(const platform::Surface& photo, std::span<const OutlineRecord> outline)
{
    // The bounding box of all outline endpoints; minima start from the photo size and maxima from
    // 0.
    int minX = photo.Width();
    int maxX = 0;
    int minY = photo.Height();
    int maxY = 0;
    for (const OutlineRecord& record : outline) {
        minX = std::min({ minX, record.x1, record.x2 });
        maxX = std::max({ maxX, record.x1, record.x2 });
        minY = std::min({ minY, record.y1, record.y2 });
        maxY = std::max({ maxY, record.y1, record.y2 });
    }
    const int w = maxX - minX;
    const int h = maxY - minY;
    // An empty or zero-area outline yields a plain grey face, kFaceSize square.
    if (outline.empty() || w <= 0 || h <= 0) {
        platform::Surface grey(kFaceSize, kFaceSize);
        grey.BltColorFill(grey.Bounds(), kGrey);
        return grey;
    }
    platform::Surface mask(w, h);
    platform::Surface background(w, h);
    mask.BltColorFill(mask.Bounds(), 0);
    background.BltColorFill(background.Bounds(), kGrey);
    std::vector<Point> polygon;
    polygon.reserve(outline.size());
    for (const OutlineRecord& record : outline)
        polygon.push_back({ record.x1 - minX, record.y1 - minY });
    FillPolygon(mask, polygon, platform::MakePixel(255, 255, 255));
    FillPolygon(background, polygon, 0);

    // Photo AND mask, then OR background: the photo inside, grey outside.
    // Only the box is read, however large the photo.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const platform::Pixel photoPixel = photo.GetPixel(minX + x, minY + y).value_or(0);
            const platform::Pixel combined = (photoPixel & *mask.GetPixel(x, y)) | *background.GetPixel(x, y);
            mask.SetPixel(x, y, combined);
        }
    }
    // The combined pixels were written back into mask, which is then scaled from the box size to
    // the square face.
    return Resize(mask, w, h, kFaceSize, kFaceSize);
}

platform::Surface CompositePicture(const platform::Surface* suit, const platform::Surface& face, int dx, int dy)
{
    platform::Surface composition(kDoctorWidth, kDoctorHeight);
    composition.BltColorFill(composition.Bounds(), kGrey);
    if (suit)
        composition.BltFast(0, 32, *suit, platform::Rect { 0, 0, 64, 96 }, platform::ColourKey::Ignore);
    platform::Surface keyed = face.Copy();
    // Grey face pixels, the area outside the outline, are keyed out so the suit and background
    // show through.
    keyed.SetColorKey(kGrey);
    composition.BltFast(16 + dx, dy, keyed, platform::Rect { 0, 0, kFaceSize, kFaceSize }, platform::ColourKey::Honour);
    return composition;
}

} // namespace bc::photo
