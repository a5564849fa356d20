/*
 * Checks TakeChangedAreas, which compares a locked 800 by 600 frame with a shown copy of the frame
 * last taken. It returns rectangles covering the changed pixels and brings the shown copy up to
 * date. Frame owns the pixels, all one colour at first, and hands them out with a pitch of 800 * 4
 * bytes. Covers tests whether any returned rectangle contains a point.
 */
#include "render/ChangedAreas.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

using platform::Pixel;
using platform::Rect;

struct Frame {
    std::vector<Pixel> pixels = std::vector<Pixel>(800 * 600, 0x102030);
    platform::LockedPixels Locked() { return { pixels.data(), 800, 600, 800 * 4 }; }
    // Fills a half-open rectangle, with the right and bottom edges excluded, so a 1 by 1 rect
    // changes one pixel.
    void Fill(const Rect& rect, Pixel colour)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels[static_cast<std::size_t>(y) * 800 + x] = colour;
    }
};

// Half-open like Rect, so a pixel on the right or bottom edge is outside.
bool Covers(const std::vector<Rect>& areas, int x, int y)
{
    for (const Rect& area : areas)
        if (x >= area.left && x < area.right && y >= area.top && y < area.bottom)
            return true;
    return false;
}

TEST(ChangedAreas, FirstFrameIsWholeAndAnUnchangedOneGivesNothing)
{
    Frame frame;
    std::vector<Pixel> shown;
    // An empty shown copy gives the whole frame. The second call finds the copy equal and returns
    // nothing.
    EXPECT_EQ(TakeChangedAreas(frame.Locked(), shown), (std::vector<Rect> { { 0, 0, 800, 600 } }));
    EXPECT_TRUE(TakeChangedAreas(frame.Locked(), shown).empty());
    // A shown copy of another size (the window was shown anew) means whole again.
    shown.resize(10);
    // A shown copy of another size also gives the whole frame.
    EXPECT_EQ(TakeChangedAreas(frame.Locked(), shown).size(), 1u);
}

TEST(ChangedAreas, ABallAndAPaddleFarApartStayTwoSmallRectangles)
{
    Frame frame;
    std::vector<Pixel> shown;
    TakeChangedAreas(frame.Locked(), shown);
    const Rect ball { 400, 100, 412, 112 };
    const Rect paddle { 350, 560, 450, 575 };
    frame.Fill(ball, 0xFFFFFF);
    frame.Fill(paddle, 0xFF0000);
    const std::vector<Rect> areas = TakeChangedAreas(frame.Locked(), shown);
    // The ball and the paddle are the only changes and lie far apart, so each comes back as its
    // own exact rectangle.
    EXPECT_EQ(areas, (std::vector<Rect> { ball, paddle }));
    EXPECT_TRUE(TakeChangedAreas(frame.Locked(), shown).empty()) << "the shown copy follows";
}

TEST(ChangedAreas, EveryChangedPixelIsCoveredAndFewUnchangedOnes)
{
    Frame frame;
    std::vector<Pixel> shown;
    TakeChangedAreas(frame.Locked(), shown);
    // A diagonal of single pixels across bands: each band's own span.
    std::vector<std::pair<int, int>> points;
    // Adds a point every 7 rows, from (0,0) to (793,595), with x running 4/3 as fast as y: i = 300
    // gives (400,300).
    for (int i = 0; i < 600; i += 7)
        points.emplace_back(i * 4 / 3, i);
    for (auto [x, y] : points)
        frame.Fill(Rect { x, y, x + 1, y + 1 }, 0xABCDEF);
    const std::vector<Rect> areas = TakeChangedAreas(frame.Locked(), shown);
    for (auto [x, y] : points)
        EXPECT_TRUE(Covers(areas, x, y)) << x << "," << y;
    std::int64_t covered = 0;
    for (const Rect& area : areas)
        covered += std::int64_t { area.Width() } * area.Height();
    // Ten percent is 48000 of the 480000 pixels. Staying under it shows that the areas follow the
    // diagonal rather than boxing it.
    EXPECT_LT(covered, 800 * 600 / 10) << "a diagonal is not one big rectangle";

    // A change all over joins into one rectangle.
    frame.Fill(Rect { 0, 0, 800, 600 }, 0x123456);
    // With every pixel changed, the bands join into a single whole-frame rectangle.
    EXPECT_EQ(TakeChangedAreas(frame.Locked(), shown), (std::vector<Rect> { { 0, 0, 800, 600 } }));
}

} // namespace
} // namespace bc
