#include "platform/windows/Letterbox.h"

#include <gtest/gtest.h>

#include <array>

namespace bc::platform {
namespace {

TEST(Letterbox, FitsThePictureWithItsAspectRatioCentred)
{
    struct Case {
        int areaWidth, areaHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        { 800, 600, 0, 0, 800, 600 },      // same size
        { 1920, 1080, 240, 0, 1440, 1080 }, // wide display: bars left and right
        { 800, 1000, 0, 200, 800, 600 },    // tall area: bars above and below
        { 1024, 768, 0, 0, 1024, 768 },     // same ratio, scaled up
        { 1366, 768, 171, 0, 1024, 768 },   // odd bar width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
        Letterbox box(800, 600, c.areaWidth, c.areaHeight);
        EXPECT_EQ(box.X(), c.x);
        EXPECT_EQ(box.Y(), c.y);
        EXPECT_EQ(box.Width(), c.width);
        EXPECT_EQ(box.Height(), c.height);
        EXPECT_EQ(box.FillsArea(), c.x == 0 && c.y == 0 && c.width == c.areaWidth && c.height == c.areaHeight);
    }
}

TEST(Letterbox, WholeMultiplesFitTheLargestThatFitsElseAnySize)
{
    struct Case {
        int areaWidth, areaHeight;
        int x, y, width, height;
    };
    const Case cases[] = {
        { 1920, 1080, 560, 240, 800, 600 },   // 1.8 times would fit: once
        { 1600, 1200, 0, 0, 1600, 1200 },     // exactly twice
        { 2560, 1440, 480, 120, 1600, 1200 }, // twice, with bars all round
        { 640, 480, 0, 0, 640, 480 },         // smaller than the picture: as large as fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaWidth) + "x" + std::to_string(c.areaHeight));
        Letterbox box(800, 600, c.areaWidth, c.areaHeight, LetterboxFit::WholeMultiples);
        EXPECT_EQ((std::array { box.X(), box.Y(), box.Width(), box.Height() }), (std::array { c.x, c.y, c.width, c.height }));
    }
}

TEST(Letterbox, MapsAreaPointsBackToPicturePixelsRoundedDown)
{
    Letterbox box(800, 600, 1920, 1080); // 1.8 area pixels a picture pixel, picture at x 240
    struct Case {
        int areaX, areaY;
        PicturePoint expected;
    };
    const Case cases[] = {
        { 240, 0, { 0, 0 } },
        { 241, 1, { 0, 0 } },     // 0.55 rounds down
        { 242, 2, { 1, 1 } },     // 1.11
        { 960, 540, { 400, 300 } },
        { 1679, 1079, { 799, 599 } },
        { 100, 540, { 0, 300 } },     // left bar: nearest edge
        { 1900, 540, { 799, 300 } },  // right bar
        { -50, -50, { 0, 0 } },       // outside the area (captured drag)
        { 5000, 5000, { 799, 599 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.areaX) + "," + std::to_string(c.areaY));
        EXPECT_EQ(box.ToPicture(c.areaX, c.areaY), c.expected);
    }
    EXPECT_EQ(Letterbox(800, 600, 800, 600).ToPicture(399, 599), (PicturePoint { 399, 599 }));
}

TEST(Letterbox, EmptyAreaMapsToTheOrigin)
{
    Letterbox box(800, 600, 0, 0);
    EXPECT_EQ(box.Width(), 0);
    EXPECT_EQ(box.ToPicture(10, 10), (PicturePoint { 0, 0 }));
}

} // namespace
} // namespace bc::platform
