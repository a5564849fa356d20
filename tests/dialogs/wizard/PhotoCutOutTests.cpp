#include "dialogs/wizard/PhotoCutOut.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;
using platform::Surface;

constexpr Pixel kGrey = photo::kGrey;

TEST(PhotoCutOut, FloorAndCeilingRoundHalvesToEven)
{
    const struct {
        double value;
        int floor;
        int ceiling;
    } cases[] = {
        { 3.0, 2, 4 }, // 2.5 and 3.5 go to the even neighbour
        { 2.0, 2, 2 }, // 1.5 and 2.5
        { 0.0, 0, 0 },
        { 0.75, 0, 1 },
        { 1.4, 1, 2 },
        { 2.6, 2, 3 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(photo::floor(c.value), c.floor) << c.value;
        EXPECT_EQ(photo::ceiling(c.value), c.ceiling) << c.value;
    }
}

TEST(PhotoCutOut, BlendColorWeighsEachChannel)
{
    EXPECT_EQ(photo::BlendColor(MakePixel(10, 20, 30), MakePixel(255, 255, 255), 255), MakePixel(10, 20, 30));
    EXPECT_EQ(photo::BlendColor(MakePixel(10, 20, 30), MakePixel(255, 255, 255), 0), MakePixel(255, 255, 255));
    // 128/255 x 100 + 127/255 x 0 = 50.196..., 128/255 x 0 + 127/255 x 255 = 127
    EXPECT_EQ(photo::BlendColor(MakePixel(100, 0, 1), MakePixel(0, 255, 2), 128), MakePixel(50, 127, 1));
}

// The 4 x 4 picture whose red is 10 x column + 100 x row (green and blue 0).
Surface Ramp()
{
    Surface ramp(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ramp.SetPixel(x, y, MakePixel(10 * x + 100 * y, 0, 0));
    return ramp;
}

TEST(PhotoCutOut, ResizeFollowsTheBilinearRuleWithItsFloor)
{
    const Surface big = photo::Resize(Ramp(), 4, 4, 32, 32);
    ASSERT_EQ(big.Width(), 32);
    ASSERT_EQ(big.Height(), 32);
    // Worked by hand: a = 4/32 x i; x = floor(a); fx = a - x; x2 = x + 1 inside the picture.
    const struct {
        int i, j;
        int red;
    } cases[] = {
        { 0, 0, 0 },      // a = 0: x 0, fx 0
        { 3, 0, 4 },      // a = 0.375: round(-0.125) = 0, fx 0.375: 3.75 -> 4
        { 4, 0, 5 },      // a = 0.5: x 0, fx 0.5: 5
        { 8, 0, 10 },     // a = 1.0: round(0.5) = 0, fx 1: column 1 = 10
        { 12, 0, 15 },    // a = 1.5: x 1, fx 0.5: 15
        { 24, 0, 30 },    // a = 3.0: round(2.5) = 2, fx 1, x2 = 3: 30
        { 28, 0, 30 },    // a = 3.5: x 3, x2 stays 3 at the edge
        { 0, 24, 255 & 300 }, // c = 3.0: y 2, fy 1: row 3 = 300, kept to its low 8 bits
        { 0, 4, 50 },     // c = 0.5: 50
        { 12, 12, 165 },  // a = c = 1.5: top 115, bottom 215: 165
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PixelRed(*big.GetPixel(c.i, c.j)), c.red) << c.i << ", " << c.j;
    // Shrinking: a = 2.0 gives x = floor(2.0) = 2 and fx = 0, so (1, 1) is the source (2, 2).
    const Surface small = photo::Resize(Ramp(), 4, 4, 2, 2);
    EXPECT_EQ(platform::PixelRed(*small.GetPixel(1, 1)), 220);
}

TEST(PhotoCutOut, ResizeCountsPixelsItCannotReadAsBlack)
{
    Surface white(2, 2);
    white.BltColorFill(white.Bounds(), MakePixel(255, 255, 255));
    // A source said to be 4 x 4 that holds only 2 x 2.
    const Surface big = photo::Resize(white, 4, 4, 4, 4);
    EXPECT_EQ(*big.GetPixel(0, 0), MakePixel(255, 255, 255));
    EXPECT_EQ(*big.GetPixel(3, 3), 0u);
}

int CountSet(const Surface& surface, Pixel colour)
{
    int count = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (Pixel p : surface.Row(y))
            count += p == colour;
    return count;
}

TEST(PhotoCutOut, PolygonsFillByTheWindingRule)
{
    const Pixel white = MakePixel(255, 255, 255);
    {
        // A square: every pixel centre inside, nothing on the right and bottom edges.
        Surface s(10, 10);
        const photo::Point square[] = { { 2, 2 }, { 6, 2 }, { 6, 6 }, { 2, 6 } };
        photo::FillPolygon(s, square, white);
        EXPECT_EQ(CountSet(s, white), 16);
        EXPECT_EQ(*s.GetPixel(2, 2), white);
        EXPECT_EQ(*s.GetPixel(6, 6), 0u);
    }
    {
        // A five-pointed star drawn in one stroke: its middle is wound twice,
        // which the winding rule fills and the even-odd rule would leave empty.
        Surface s(100, 100);
        const photo::Point star[] = { { 50, 0 }, { 79, 90 }, { 2, 35 }, { 98, 35 }, { 21, 90 } };
        photo::FillPolygon(s, star, white);
        EXPECT_EQ(*s.GetPixel(50, 50), white);
        EXPECT_EQ(*s.GetPixel(50, 5), white);
        EXPECT_EQ(*s.GetPixel(5, 80), 0u);
    }
    {
        // The same square twice over, once each way round: wound +1 and -1 is outside.
        Surface s(10, 10);
        const photo::Point there_and_back[] = { { 2, 2 }, { 6, 2 }, { 6, 6 }, { 2, 6 }, { 2, 2 }, { 2, 6 }, { 6, 6 }, { 6, 2 } };
        photo::FillPolygon(s, there_and_back, white);
        EXPECT_EQ(CountSet(s, white), 0);
    }
    {
        // Two points, or a polygon off the surface, fill nothing and do not fail.
        Surface s(10, 10);
        const photo::Point two[] = { { 0, 0 }, { 9, 9 } };
        photo::FillPolygon(s, two, white);
        const photo::Point away[] = { { -50, -50 }, { 500, -40 }, { 900, -5 } };
        photo::FillPolygon(s, away, white);
        EXPECT_EQ(CountSet(s, white), 0);
    }
}

// A photo of 200 x 100 in colours that are not grey, each pixel different.
Surface TestPhoto()
{
    Surface p(200, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            p.SetPixel(x, y, MakePixel(x, 2 * y, 255 - x / 2));
    return p;
}

std::vector<photo::OutlineRecord> Outline(std::initializer_list<photo::Point> points)
{
    std::vector<photo::OutlineRecord> outline;
    for (const photo::Point& p : points)
        outline.push_back({ p.x, p.y, outline.empty() ? p.x : outline.back().x1, outline.empty() ? p.y : outline.back().y1 });
    return outline;
}

TEST(PhotoCutOut, ThreePointsCutOutATriangleOfThePhotoOnGrey)
{
    const Surface photo = TestPhoto();
    // A triangle of 64 x 64 with its right angle at the top left: the face
    // shows (x, y) of the box at (x / 2, y / 2).
    const Surface face = photo::CutOutFace(photo, Outline({ { 40, 20 }, { 104, 20 }, { 40, 84 } }));
    ASSERT_EQ(face.Width(), 32);
    ASSERT_EQ(face.Height(), 32);
    const struct {
        int x, y;
        bool inside;
    } cases[] = { { 4, 4, true }, { 20, 4, true }, { 4, 20, true }, { 12, 12, true }, { 28, 28, false }, { 24, 20, false },
        { 30, 4, false } };
    for (const auto& c : cases) {
        const Pixel got = *face.GetPixel(c.x, c.y);
        if (c.inside)
            EXPECT_EQ(got, *photo.GetPixel(40 + 2 * c.x, 20 + 2 * c.y)) << c.x << ", " << c.y;
        else
            EXPECT_EQ(got, kGrey) << c.x << ", " << c.y;
    }
}

TEST(PhotoCutOut, OutlinesThatEncloseNothingGiveAGreyFace)
{
    const Surface photo = TestPhoto();
    const std::vector<std::vector<photo::OutlineRecord>> outlines = {
        {},                                   // no point
        Outline({ { 50, 50 } }),              // one point
        Outline({ { 10, 10 }, { 60, 40 } }),  // two points that differ in x and y
        Outline({ { 10, 10 }, { 10, 40 }, { 10, 70 } }), // a line along y: no width
    };
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const Surface face = photo::CutOutFace(photo, outlines[i]);
        ASSERT_EQ(face.Width(), 32) << i;
        EXPECT_EQ(CountSet(face, kGrey), 32 * 32) << i;
    }
}

TEST(PhotoCutOut, CompositionPutsTheFaceOnTheSuit)
{
    Surface suit(64, 96);
    suit.BltColorFill(suit.Bounds(), MakePixel(255, 255, 255));
    Surface face(32, 32);
    face.BltColorFill(face.Bounds(), kGrey);
    face.BltColorFill(platform::Rect { 8, 8, 24, 24 }, MakePixel(0, 0, 255));

    // Right three times and up once.
    const Surface moved = photo::CompositePicture(&suit, face, 3, -1);
    ASSERT_EQ(moved.Width(), 62);
    ASSERT_EQ(moved.Height(), 126);
    EXPECT_EQ(*moved.GetPixel(19 + 8, -1 + 8), MakePixel(0, 0, 255)) << "the face's top-left at (19, -1)";
    EXPECT_EQ(*moved.GetPixel(19 + 7, 8), kGrey) << "the face's grey lets the background show";
    EXPECT_EQ(*moved.GetPixel(19 + 23, 22), MakePixel(0, 0, 255));
    EXPECT_EQ(*moved.GetPixel(19 + 24, 22), kGrey);
    EXPECT_EQ(*moved.GetPixel(0, 32), MakePixel(255, 255, 255)) << "the suit starts at (0, 32)";
    EXPECT_EQ(*moved.GetPixel(0, 31), kGrey);
    EXPECT_EQ(*moved.GetPixel(61, 125), MakePixel(255, 255, 255));

    // The face drawn over the suit keeps the suit under its grey.
    const Surface low = photo::CompositePicture(&suit, face, 0, 20);
    EXPECT_EQ(*low.GetPixel(16, 40), MakePixel(255, 255, 255));
    EXPECT_EQ(*low.GetPixel(24, 28), MakePixel(0, 0, 255));

    // Without a suit the face stands on grey.
    const Surface alone = photo::CompositePicture(nullptr, face, 0, 0);
    EXPECT_EQ(*alone.GetPixel(0, 100), kGrey);
}

} // namespace
} // namespace bc
