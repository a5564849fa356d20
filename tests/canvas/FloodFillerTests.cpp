#include "canvas/FloodFiller.h"
#include "shell/GameGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <queue>
#include <random>

// The flood fill on plain pixels: which pixels match, how far the area
// reaches, and that it never strays outside the area it is given.
namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;
using platform::Surface;

constexpr Pixel kGrey = kTransparentGrey;
constexpr Pixel kBlue = MakePixel(0, 0, 255);

std::int64_t Fill(Surface& surface, int width, int height, int x, int y, Pixel colour)
{
    FloodFiller filler;
    platform::LockedPixels pixels;
    EXPECT_EQ(surface.Lock(pixels), platform::SurfaceResult::Ok);
    const std::int64_t filled = filler.Fill(pixels, width, height, x, y, colour);
    surface.Unlock();
    return filled;
}

// The fill as the rule says it, one pixel at a time: the 4-connected pixels
// within 25 of the seed per channel, on the colours before the fill.
Surface ReferenceFill(const Surface& before, int width, int height, int x, int y, Pixel colour)
{
    Surface after = before.Copy();
    if (x < 0 || y < 0 || x >= width || y >= height)
        return after;
    const Pixel seed = *before.GetPixel(x, y);
    if (seed == kGrey)
        return after;
    auto matches = [&](Pixel p) {
        return std::abs(platform::PixelRed(p) - platform::PixelRed(seed)) <= 25
            && std::abs(platform::PixelGreen(p) - platform::PixelGreen(seed)) <= 25
            && std::abs(platform::PixelBlue(p) - platform::PixelBlue(seed)) <= 25;
    };
    std::vector<bool> seen(static_cast<std::size_t>(width * height));
    std::queue<std::pair<int, int>> work;
    work.push({ x, y });
    seen[static_cast<std::size_t>(y * width + x)] = true;
    while (!work.empty()) {
        auto [px, py] = work.front();
        work.pop();
        after.SetPixel(px, py, colour);
        const int steps[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
        for (const auto& step : steps) {
            const int nx = px + step[0], ny = py + step[1];
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[static_cast<std::size_t>(ny * width + nx)])
                continue;
            if (!matches(*before.GetPixel(nx, ny)))
                continue;
            seen[static_cast<std::size_t>(ny * width + nx)] = true;
            work.push({ nx, ny });
        }
    }
    return after;
}

bool SamePixels(const Surface& a, const Surface& b)
{
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                return false;
    return true;
}

TEST(FloodFillerTest, ToleranceOf25PerChannelAroundARedSeed)
{
    // Row 0 is a red seed between test pixels; row 1 is a wall of grey.
    struct Case {
        Pixel pixel;
        bool filled;
    };
    const Case cases[] = {
        { MakePixel(230, 0, 0), true },
        { MakePixel(255, 25, 25), true },
        { MakePixel(240, 10, 20), true },
        { MakePixel(229, 0, 0), false },
        { MakePixel(255, 26, 0), false },
        { MakePixel(255, 0, 26), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel);
        Surface surface(3, 1);
        surface.SetPixel(0, 0, c.pixel);
        surface.SetPixel(1, 0, MakePixel(255, 0, 0));
        surface.SetPixel(2, 0, c.pixel);
        EXPECT_EQ(Fill(surface, 3, 1, 1, 0, kBlue), c.filled ? 3 : 1);
        EXPECT_EQ(*surface.GetPixel(0, 0), c.filled ? kBlue : c.pixel);
        EXPECT_EQ(*surface.GetPixel(2, 0), c.filled ? kBlue : c.pixel);
    }
}

TEST(FloodFillerTest, ReachesEveryEdgeOfTheAreaAndStopsThere)
{
    // A red area wider than the area given: the fill covers columns 0 to W - 1
    // and rows 0 to H - 1 and leaves the pixels beyond as they were.
    Surface surface(20, 10);
    surface.BltColorFill(surface.Bounds(), MakePixel(255, 0, 0));
    EXPECT_EQ(Fill(surface, 16, 8, 7, 3, kBlue), 16 * 8);
    EXPECT_EQ(*surface.GetPixel(0, 0), kBlue);
    EXPECT_EQ(*surface.GetPixel(15, 7), kBlue);
    EXPECT_EQ(*surface.GetPixel(16, 0), MakePixel(255, 0, 0));
    EXPECT_EQ(*surface.GetPixel(0, 8), MakePixel(255, 0, 0));
}

TEST(FloodFillerTest, SeedsThatFillNothing)
{
    struct Case {
        const char* what;
        int x, y;
    };
    const Case cases[] = {
        { "left of the area", -1, 2 }, { "above it", 2, -4 }, { "right of it", 6, 2 }, { "below it", 2, 6 },
        { "on the key grey", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Surface surface(8, 8);
        surface.BltColorFill(surface.Bounds(), MakePixel(10, 20, 30));
        surface.SetPixel(0, 0, kGrey);
        const Surface before = surface.Copy();
        EXPECT_EQ(Fill(surface, 6, 6, c.x, c.y, kBlue), 0);
        EXPECT_TRUE(SamePixels(surface, before));
    }
}

TEST(FloodFillerTest, FourConnectedOnly)
{
    // A diagonal line of white on black: a fill from the first white pixel
    // does not step across the corners to the next.
    Surface surface(4, 4);
    for (int i = 0; i < 4; ++i)
        surface.SetPixel(i, i, MakePixel(255, 255, 255));
    EXPECT_EQ(Fill(surface, 4, 4, 0, 0, kBlue), 1);
    EXPECT_EQ(*surface.GetPixel(1, 1), MakePixel(255, 255, 255));
    // The black around them is one area, even where white pixels cut it.
    EXPECT_EQ(Fill(surface, 4, 4, 1, 0, MakePixel(1, 2, 3)), 6);
}

TEST(FloodFillerTest, AgreesWithTheRuleOnRandomPictures)
{
    // Few colours in patches, so that areas wind round each other; each fill
    // is compared with the rule applied one pixel at a time.
    std::mt19937 random(7);
    const Pixel palette[] = { MakePixel(255, 0, 0), MakePixel(240, 20, 10), MakePixel(0, 128, 0), kGrey,
        MakePixel(200, 200, 230), MakePixel(255, 255, 255) };
    for (int round = 0; round < 200; ++round) {
        const int width = 1 + static_cast<int>(random() % 40);
        const int height = 1 + static_cast<int>(random() % 30);
        Surface surface(width + 3, height + 2);
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                surface.SetPixel(x, y, palette[(random() % 7 < 5 ? (x / 3 + y / 2) : random()) % 6]);
        const int seedX = static_cast<int>(random() % static_cast<unsigned>(width + 2)) - 1;
        const int seedY = static_cast<int>(random() % static_cast<unsigned>(height + 2)) - 1;
        const Surface expected = ReferenceFill(surface, width, height, seedX, seedY, MakePixel(255, 0, 1));
        Fill(surface, width, height, seedX, seedY, MakePixel(255, 0, 1));
        ASSERT_TRUE(SamePixels(surface, expected)) << "round " << round;
    }
}

TEST(FloodFillerTest, RecolourShapeFollowsTheShapeAndKeepsEachPixelsFourthByte)
{
    // The shape decides: the pen's grey first pixel becomes coloured where the
    // shape has a pixel, and a coloured one is left where the shape has the grey.
    Surface shape(4, 1);
    shape.SetPixel(0, 0, kGrey);
    shape.SetPixel(1, 0, MakePixel(1, 2, 3));
    shape.SetPixel(2, 0, MakePixel(200, 200, 201));
    shape.SetPixel(3, 0, MakePixel(9, 9, 9));
    Surface pen(3, 2);
    pen.SetPixel(0, 0, MakePixel(5, 5, 5));
    pen.SetPixel(1, 0, 0xFF102030u);
    pen.SetPixel(2, 0, kGrey);
    pen.SetPixel(0, 1, MakePixel(7, 7, 7));
    platform::LockedPixels pixels;
    ASSERT_EQ(pen.Lock(pixels), platform::SurfaceResult::Ok);
    RecolourShape(pixels, shape, MakePixel(0, 128, 255));
    pen.Unlock();
    EXPECT_EQ(*pen.GetPixel(0, 0), MakePixel(5, 5, 5));
    EXPECT_EQ(*pen.GetPixel(1, 0), 0xFF0080FFu);
    EXPECT_EQ(*pen.GetPixel(2, 0), MakePixel(0, 128, 255));
    EXPECT_EQ(*pen.GetPixel(0, 1), MakePixel(7, 7, 7)) << "below the shape";
}

} // namespace
} // namespace bc
