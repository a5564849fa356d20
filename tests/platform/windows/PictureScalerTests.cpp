/*
 * Tests for PictureScaler, which scales an 80×60 picture of Pixels into a locked target area at
 * the position and size a Letterbox chooses. The first test scales a whole noise picture, rescales
 * only some changed rectangles, and requires the result to match a fresh scale of the whole
 * changed picture. The second test checks single pixels: Sharp repeats source pixels, Smooth
 * blends neighbours.
 */
#include "platform/windows/PictureScaler.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace bc::platform {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;

// Seeding mt19937 makes a given seed always produce the same picture. The mask keeps the low 24
// colour bits and leaves the top byte zero.
std::vector<Pixel> NoisePicture(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<Pixel> picture(kWidth * kHeight);
    for (Pixel& pixel : picture)
        pixel = random() & 0xFFFFFFu;
    return picture;
}

// Width and height are declared before pixels, so the aggregate {w, h} sets them before the
// default initializer sizes the vector. The 0xDEAD00 fill shows which target pixels were never
// written. Locked gives a packed pitch of width * 4 bytes.
struct Target {
    int width, height;
    std::vector<Pixel> pixels = std::vector<Pixel>(static_cast<std::size_t>(width) * height, 0xDEAD00u);
    LockedPixels Locked() { return { pixels.data(), width, height, width * 4 }; }
};

const std::uint8_t* Bytes(const std::vector<Pixel>& picture)
{
    return reinterpret_cast<const std::uint8_t*>(picture.data());
}

// A picture scaled whole, then changed in a few places and only those scaled
// again, must equal the changed picture scaled whole: no seams, nothing left over.
TEST(PictureScaler, ScalingTheChangedPartsEqualsScalingTheWhole)
{
    struct Case {
        const char* name;
        int areaWidth, areaHeight;
        ScaleMode mode;
    };
    const Case cases[] = {
        { "smooth, larger, odd ratio", 137, 91, ScaleMode::Smooth },
        { "smooth, smaller", 53, 40, ScaleMode::Smooth },
        { "sharp, whole multiple with bars", 250, 190, ScaleMode::Sharp },
        { "sharp, smaller", 61, 47, ScaleMode::Sharp },
        { "same size", 80, 60, ScaleMode::Smooth },
    };
    // The changed rectangles cover a corner pixel, an inner block, the rightmost column strip and
    // the bottom row strip, the places where a partial rescale would most likely leave seams at
    // edges.
    const std::vector<Rect> changes { { 0, 0, 1, 1 }, { 30, 20, 35, 22 }, { 79, 10, 80, 60 }, { 10, 59, 70, 60 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box(kWidth, kHeight, c.areaWidth, c.areaHeight,
            c.mode == ScaleMode::Sharp ? LetterboxFit::WholeMultiples : LetterboxFit::Any);
        const PictureScaler scaler(kWidth, kHeight, box, c.mode);
        std::vector<Pixel> picture = NoisePicture(1);
        Target parts { c.areaWidth, c.areaHeight };
        scaler.Scale(Bytes(picture), kWidth * 4, Rect { 0, 0, kWidth, kHeight }, parts.Locked());

        const std::vector<Pixel> changed = NoisePicture(2);
        for (const Rect& change : changes)
            for (int y = change.top; y < change.bottom; ++y)
                for (int x = change.left; x < change.right; ++x)
                    picture[static_cast<std::size_t>(y) * kWidth + x] = changed[static_cast<std::size_t>(y) * kWidth + x];
        for (const Rect& change : changes) {
            // Scale returns the target rectangle it wrote, which must equal what TargetOf predicts
            // for the same source rectangle.
            const Rect written = scaler.Scale(Bytes(picture), kWidth * 4, change, parts.Locked());
            EXPECT_EQ(written, scaler.TargetOf(change));
        }
        Target whole { c.areaWidth, c.areaHeight };
        scaler.Scale(Bytes(picture), kWidth * 4, Rect { 0, 0, kWidth, kHeight }, whole.Locked());
        ASSERT_EQ(parts.pixels, whole.pixels);
        // The bars are never written.
        if (box.X() > 0)
            EXPECT_EQ(whole.pixels[0], 0xDEAD00u);
    }
}

TEST(PictureScaler, SharpRepeatsPixelsAndSmoothBlendsNeighbours)
{
    std::vector<Pixel> picture(kWidth * kHeight, 0);
    picture[0] = 0xFF00FFu;
    picture[1] = 0x00FF00u;
    // The target is exactly twice the picture, so each source pixel covers 2×2 target pixels.
    const Letterbox twice(kWidth, kHeight, 2 * kWidth, 2 * kHeight);
    Target sharp { 2 * kWidth, 2 * kHeight };
    PictureScaler(kWidth, kHeight, twice, ScaleMode::Sharp).Scale(Bytes(picture), kWidth * 4, Rect { 0, 0, 2, 1 }, sharp.Locked());
    EXPECT_EQ((std::vector<Pixel>(sharp.pixels.begin(), sharp.pixels.begin() + 4)),
        (std::vector<Pixel> { 0xFF00FF, 0xFF00FF, 0x00FF00, 0x00FF00 }));
    Target smooth { 2 * kWidth, 2 * kHeight };
    PictureScaler(kWidth, kHeight, twice, ScaleMode::Smooth).Scale(Bytes(picture), kWidth * 4, Rect { 0, 0, 2, 1 }, smooth.Locked());
    // The second target pixel lies a quarter of the way to the next source pixel.
    EXPECT_EQ(smooth.pixels[0], 0xFF00FFu);
    // A quarter of the way from 0xFF00FF to 0x00FF00 gives red and blue of 255 * 3 / 4 ≈ 191
    // (0xBF) and green of 255 / 4 ≈ 63 (0x3F).
    EXPECT_EQ(smooth.pixels[1], 0xBF3FBFu);
}

} // namespace
} // namespace bc::platform
