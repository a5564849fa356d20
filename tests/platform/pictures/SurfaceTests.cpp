/*
 * Exercises the software Surface: pixel byte layout, colour-keyed and stretched blits with
 * clipping, blits onto the same surface, rejected rectangles and colour fills. It also covers the
 * lost and locked states that make operations refuse, copying and moving, redrawing a keyed
 * picture after it changes, and the 5-6-5 reduced depth. Numbered gives each pixel a value that
 * encodes its position, and PixelsOf flattens a surface row by row, so most cases compare a whole
 * target against an expected list. Blits return SurfaceResult codes, and a refused or fully
 * clipped blit leaves the target's initial zero pixels.
 */
#include "platform/pictures/Surface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

namespace bc::platform {
namespace {

// The grey used as colour key throughout: 200 * 65536 + 200 * 256 + 200 = 13158600, as the first
// test checks.
constexpr Pixel Key = MakePixel(200, 200, 200);

// A surface whose pixel (x, y) is base + y * 16 + x, so every pixel tells where it came from.
Surface Numbered(int width, int height, Pixel base)
{
    // Up to 16 columns wide, every pixel gets a distinct value; for example pixel (2, 1) with base
    // 100 is 100 + 16 + 2 = 118.
    Surface surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.SetPixel(x, y, base + static_cast<Pixel>(y * 16 + x));
    return surface;
}

std::vector<Pixel> PixelsOf(const Surface& surface)
{
    std::vector<Pixel> pixels;
    // Rows are appended in order, so index y * width + x holds pixel (x, y).
    for (int y = 0; y < surface.Height(); ++y)
        pixels.insert(pixels.end(), surface.Row(y).begin(), surface.Row(y).end());
    return pixels;
}

TEST(Surface, PixelIsBlueGreenRedZeroInMemory)
{
    EXPECT_EQ(MakePixel(200, 200, 200), 13158600u);
    Surface surface(2, 1);
    surface.SetPixel(1, 0, MakePixel(1, 2, 3));
    LockedPixels locked;
    ASSERT_EQ(surface.Lock(locked), SurfaceResult::Ok);
    // A 2-wide surface has a pitch of 8 bytes: four per pixel, no padding.
    EXPECT_EQ(locked.pitch, 8);
    std::uint8_t bytes[4];
    // Row(0) + 1 points at the second pixel. Its bytes show the in-memory order: blue 3, green 2,
    // red 1, then a zero byte.
    std::memcpy(bytes, locked.Row(0) + 1, 4);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], 1);
    EXPECT_EQ(bytes[3], 0);
}

TEST(Surface, ColourKeySkipsKeyedSourcePixelsOnlyWhenHonoured)
{
    Surface source(3, 1);
    source.SetPixel(0, 0, 1);
    source.SetPixel(1, 0, Key);
    source.SetPixel(2, 0, 3);
    struct Case {
        bool keyed;
        ColourKey mode;
        std::vector<Pixel> expected;
    };
    // With the key honoured, the keyed middle pixel is skipped and the fill value 9 shows through.
    // When the key is ignored or not set, that pixel is copied like any other colour.
    const Case cases[] = {
        { true, ColourKey::Honour, { 1, 9, 3 } },
        { true, ColourKey::Ignore, { 1, Key, 3 } },
        { false, ColourKey::Honour, { 1, Key, 3 } }, // no key set: nothing is transparent
    };
    for (const Case& c : cases) {
        if (c.keyed)
            source.SetColorKey(Key);
        else
            source.ClearColorKey();
        Surface target(3, 1);
        // Filling with 9 first makes a skipped pixel show as 9 rather than the initial 0.
        target.BltColorFill(target.Bounds(), 9);
        EXPECT_EQ(target.Blt(target.Bounds(), source, source.Bounds(), c.mode), SurfaceResult::Ok);
        EXPECT_EQ(PixelsOf(target), c.expected);
    }
}

TEST(Surface, StretchPicksNearestSourceColumnsAndRows)
{
    Surface source = Numbered(3, 2, 100);
    struct Case {
        Rect dest;
        Rect source;
        int targetWidth, targetHeight;
        std::vector<Pixel> expected; // the target's pixels, 0 where not drawn
    };
    // In the third case, dest {1, 1, 3, 2} is 2 x 1 and source row 1 holds 116, 117, 118. The
    // mapping i = 0, 1 picks 116 and 117, which land at (1, 1) and (2, 1), indexes 5 and 6 of the
    // flattened target.
    const Case cases[] = {
        // 3 -> 5 wide: floor(i * 3 / 5) = 0 0 1 1 2; 2 -> 1 high: row 0
        { { 0, 0, 5, 1 }, { 0, 0, 3, 2 }, 5, 1, { 100, 100, 101, 101, 102 } },
        // 2 x 1 -> 4 x 2: each pixel doubled both ways
        { { 0, 0, 4, 2 }, { 1, 0, 3, 1 }, 4, 2, { 101, 101, 102, 102, 101, 101, 102, 102 } },
        // 3 -> 2 wide: floor(i * 3 / 2) = 0 1
        { { 1, 1, 3, 2 }, { 0, 1, 3, 2 }, 4, 2, { 0, 0, 0, 0, 0, 116, 117, 0 } },
        // a one-pixel source covers the whole destination
        { { 0, 0, 4, 2 }, { 2, 1, 3, 2 }, 4, 2, { 118, 118, 118, 118, 118, 118, 118, 118 } },
    };
    for (const Case& c : cases) {
        Surface target(c.targetWidth, c.targetHeight);
        // The key is ignored, so only the nearest-neighbour mapping decides each pixel.
        EXPECT_EQ(target.Blt(c.dest, source, c.source, ColourKey::Ignore), SurfaceResult::Ok);
        EXPECT_EQ(PixelsOf(target), c.expected);
    }
}

TEST(Surface, StretchedKeyedPixelLeavesItsWholeAreaUntouched)
{
    Surface source(1, 1);
    source.SetPixel(0, 0, Key);
    source.SetColorKey(Key);
    Surface target(4, 4);
    target.BltColorFill(target.Bounds(), 7);
    // A single keyed source pixel stretched over 4 x 4 maps every destination pixel to it, so the
    // whole target keeps its fill of 7.
    EXPECT_EQ(target.Blt(target.Bounds(), source, source.Bounds(), ColourKey::Honour), SurfaceResult::Ok);
    EXPECT_EQ(PixelsOf(target), std::vector<Pixel>(16, 7));
}

TEST(Surface, FrameOverTheLeftEdgeStartsAtTheMatchingSourceColumn)
{
    Surface source = Numbered(40, 1, 0);
    Surface target(20, 1);
    // Hanging 30 pixels over the left edge: the source's 31st column lands on x 0.
    EXPECT_EQ(target.BltFast(-30, 0, source, source.Bounds(), ColourKey::Ignore), SurfaceResult::Ok);
    // Each source pixel holds its column index. So x 0 showing 30 means clipping skipped source
    // columns 0 to 29, column 39 reaches x 9, and from x 10 on the target stays 0 because the
    // source has run out.
    EXPECT_EQ(target.GetPixel(0, 0), 30u);
    EXPECT_EQ(target.GetPixel(9, 0), 39u);
    EXPECT_EQ(target.GetPixel(10, 0), 0u);
}

// Every blit, clipped or stretched, draws exactly what the per-pixel rule says:
// destination pixel (x, y) inside both rectangles' mapping and both surfaces
// takes its source pixel unless that is keyed.
TEST(Surface, ClippedAndStretchedBlitsMatchThePerPixelRule)
{
    // A fixed seed makes all 3000 rounds repeatable, so a failing round can be replayed.
    std::mt19937 random(12345);
    auto coordinate = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The rectangles are drawn from ranges wider than the 9 x 7 source and the 10 x 8 target, and
    // two keyed pixels sit inside the source. So the rounds cover clipping on both surfaces and
    // keyed skipping.
    Surface source = Numbered(9, 7, 1000);
    source.SetPixel(3, 2, Key);
    source.SetPixel(4, 2, Key);
    source.SetColorKey(Key);
    for (int round = 0; round < 3000; ++round) {
        // dest may start off the target and may be empty. from is always at least 1 x 1. An empty
        // dest fails the bounds test below before any division by its width or height.
        Rect dest { coordinate(-8, 12), coordinate(-8, 12), 0, 0 };
        dest.right = dest.left + coordinate(0, 14);
        dest.bottom = dest.top + coordinate(0, 14);
        Rect from { coordinate(-4, 10), coordinate(-4, 8), 0, 0 };
        from.right = from.left + coordinate(1, 12);
        from.bottom = from.top + coordinate(1, 10);
        // Odd rounds honour the key and even rounds ignore it.
        ColourKey mode = round % 2 ? ColourKey::Honour : ColourKey::Ignore;

        Surface target(10, 8);
        ASSERT_EQ(target.Blt(dest, source, from, mode), SurfaceResult::Ok);

        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                Pixel expected = 0;
                int i = x - dest.left, j = y - dest.top;
                if (i >= 0 && j >= 0 && i < dest.Width() && j < dest.Height()) {
                    // The reference mapping is from.left + floor(i * from.Width() / dest.Width()),
                    // the same rule the stretch cases trace. Here i and both widths are
                    // non-negative, so integer division floors.
                    int sx = from.left + i * from.Width() / dest.Width();
                    int sy = from.top + j * from.Height() / dest.Height();
                    // GetPixel yields nothing outside the source, so a mapped position off the
                    // source keeps the expected 0, matching a blit that clips the source
                    // rectangle.
                    if (auto pixel = source.GetPixel(sx, sy); pixel && !(mode == ColourKey::Honour && *pixel == Key))
                        expected = *pixel;
                }
                ASSERT_EQ(target.GetPixel(x, y), expected) << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

TEST(Surface, BlitOntoItselfReadsTheSourceBeforeWriting)
{
    Surface surface = Numbered(5, 1, 1);
    // This shifts the row right by one within the same surface. Writing each pixel before reading
    // the next would spread 1 along the whole row; the expected 1 1 2 3 4 shows the source was
    // read first.
    EXPECT_EQ(surface.Blt({ 1, 0, 5, 1 }, surface, { 0, 0, 4, 1 }, ColourKey::Ignore), SurfaceResult::Ok);
    EXPECT_EQ(PixelsOf(surface), (std::vector<Pixel> { 1, 1, 2, 3, 4 }));
}

TEST(Surface, RectanglesThatCannotBeDrawn)
{
    Surface source = Numbered(4, 4, 1);
    Surface target(4, 4);
    struct Case {
        Rect dest;
        Rect from;
        SurfaceResult result;
    };
    // Both of these give InvalidRect: a reversed rectangle on either side, or an empty source to
    // stretch from. Both of these give Ok and draw nothing: an empty destination, or one wholly
    // off either surface. The target must stay all zero after every case.
    const Case cases[] = {
        { { 2, 0, 1, 4 }, { 0, 0, 4, 4 }, SurfaceResult::InvalidRect }, // right left of left
        { { 0, 0, 4, 4 }, { 0, 3, 4, 1 }, SurfaceResult::InvalidRect }, // bottom above top
        { { 0, 0, 4, 4 }, { 1, 1, 1, 3 }, SurfaceResult::InvalidRect }, // nothing to stretch from
        { { 1, 1, 1, 3 }, { 0, 0, 4, 4 }, SurfaceResult::Ok },          // nothing to draw
        { { 10, 10, 14, 14 }, { 0, 0, 4, 4 }, SurfaceResult::Ok },      // wholly outside
        { { 0, 0, 4, 4 }, { 9, 9, 13, 13 }, SurfaceResult::Ok },        // source wholly outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(target.Blt(c.dest, source, c.from, ColourKey::Ignore), c.result);
        EXPECT_EQ(PixelsOf(target), std::vector<Pixel>(16, 0));
    }
    // BltColorFill and BltFast reject a reversed rectangle in the same way.
    EXPECT_EQ(target.BltColorFill({ 3, 0, 1, 4 }, 5), SurfaceResult::InvalidRect);
    EXPECT_EQ(target.BltFast(0, 0, source, { 3, 0, 1, 4 }, ColourKey::Ignore), SurfaceResult::InvalidRect);
    EXPECT_EQ(PixelsOf(target), std::vector<Pixel>(16, 0));
}

TEST(Surface, ColorFillIsClippedToTheSurface)
{
    Surface target(3, 2);
    // The rectangle spans x -5 to 2 and y 1 to 9. Clipped to the 3 x 2 surface, it covers x 0 and
    // 1 of row 1, indexes 3 and 4.
    EXPECT_EQ(target.BltColorFill({ -5, 1, 2, 9 }, 4), SurfaceResult::Ok);
    EXPECT_EQ(PixelsOf(target), (std::vector<Pixel> { 0, 0, 0, 4, 4, 0 }));
    EXPECT_EQ(target.BltColorFill(target.Bounds(), 6), SurfaceResult::Ok);
    EXPECT_EQ(PixelsOf(target), std::vector<Pixel>(6, 6));
}

TEST(Surface, LostSurfaceRefusesEverythingUntilRestored)
{
    Surface picture = Numbered(2, 2, 1);
    Surface target(2, 2);
    // Once lost, the surface makes every call that touches it, as source or as target, report
    // SurfaceLost.
    picture.MarkLost();
    EXPECT_EQ(target.Blt(target.Bounds(), picture, picture.Bounds(), ColourKey::Ignore), SurfaceResult::SurfaceLost);
    EXPECT_EQ(picture.Blt(picture.Bounds(), target, target.Bounds(), ColourKey::Ignore), SurfaceResult::SurfaceLost);
    EXPECT_EQ(target.BltFast(0, 0, picture, picture.Bounds(), ColourKey::Honour), SurfaceResult::SurfaceLost);
    EXPECT_EQ(picture.BltColorFill(picture.Bounds(), 1), SurfaceResult::SurfaceLost);
    // Even a blit that would draw nothing reports the loss, so the caller reloads.
    EXPECT_EQ(target.Blt({ 9, 9, 10, 10 }, picture, picture.Bounds(), ColourKey::Ignore), SurfaceResult::SurfaceLost);
    LockedPixels locked;
    EXPECT_EQ(picture.Lock(locked), SurfaceResult::SurfaceLost);
    // GetPixel and SetPixel report the loss by returning nothing and false rather than a result
    // code.
    EXPECT_FALSE(picture.GetPixel(0, 0));
    EXPECT_FALSE(picture.SetPixel(0, 0, 1));

    // Restore brings a lost surface back zero-filled with its old pixels gone. A surface that was
    // never lost keeps its pixels.
    EXPECT_EQ(picture.Restore(), SurfaceResult::Ok);
    EXPECT_FALSE(picture.IsLost());
    EXPECT_EQ(PixelsOf(picture), std::vector<Pixel>(4, 0));
    EXPECT_EQ(target.Blt(target.Bounds(), picture, picture.Bounds(), ColourKey::Ignore), SurfaceResult::Ok);

    Surface kept = Numbered(2, 1, 5);
    EXPECT_EQ(kept.Restore(), SurfaceResult::Ok); // not lost: pixels stay
    EXPECT_EQ(PixelsOf(kept), (std::vector<Pixel> { 5, 6 }));
}

TEST(Surface, LockedSurfaceIsBusyUntilUnlocked)
{
    Surface surface(3, 2);
    Surface other(3, 2);
    // Unlock with no matching Lock returns NotLocked.
    EXPECT_EQ(surface.Unlock(), SurfaceResult::NotLocked);
    LockedPixels locked;
    ASSERT_EQ(surface.Lock(locked), SurfaceResult::Ok);
    EXPECT_EQ(locked.width, 3);
    EXPECT_EQ(locked.height, 2);
    // The write through the locked view is read back after Unlock. Meanwhile the surface is busy
    // to a second Lock, to use as a blit source, and to fills.
    locked.Row(1)[2] = 42;
    LockedPixels again;
    EXPECT_EQ(surface.Lock(again), SurfaceResult::SurfaceBusy);
    EXPECT_EQ(other.Blt(other.Bounds(), surface, surface.Bounds(), ColourKey::Ignore), SurfaceResult::SurfaceBusy);
    EXPECT_EQ(surface.BltColorFill(surface.Bounds(), 1), SurfaceResult::SurfaceBusy);
    EXPECT_EQ(surface.Unlock(), SurfaceResult::Ok);
    EXPECT_EQ(surface.GetPixel(2, 1), 42u);
    // Coordinates outside the surface give no pixel and refuse writes.
    EXPECT_FALSE(surface.GetPixel(3, 0));
    EXPECT_FALSE(surface.SetPixel(-1, 0, 1));
}

TEST(Surface, CopyIsIndependentAndMoveEmptiesTheSource)
{
    Surface original = Numbered(2, 2, 1);
    original.SetColorKey(Key);
    // Copy duplicates the pixels and the colour key, and writing to the copy leaves the original
    // unchanged.
    Surface copy = original.Copy();
    copy.SetPixel(0, 0, 99);
    EXPECT_EQ(original.GetPixel(0, 0), 1u);
    EXPECT_EQ(copy.ColorKey(), Key);

    // Moving hands over the pixels and leaves the source with zero width and no key. Pixel (1, 1)
    // with base 1 is 1 + 16 + 1 = 18.
    Surface moved = std::move(original);
    EXPECT_EQ(moved.Width(), 2);
    EXPECT_EQ(moved.GetPixel(1, 1), 18u);
    EXPECT_EQ(original.Width(), 0); // NOLINT(bugprone-use-after-move): the moved-from state is part of the contract
    EXPECT_FALSE(original.ColorKey());
}

// A picture drawn keyed again and again skips the outer runs of key of its
// rows; whatever changes it in between must show in the next draw.
TEST(Surface, KeyedPictureChangedBetweenDrawsDrawsItsNewPixels)
{
    struct Case {
        const char* name;
        std::function<void(Surface&)> change;
    };
    // Each case changes the picture by a different route: a pixel write, a fill, a new key, a blit
    // onto it, a write through Lock, or a loss followed by Restore.
    const Case cases[] = {
        { "a pixel in a row's outer run of key", [](Surface& s) { s.SetPixel(1, 2, 7); } },
        { "a row of key filled", [](Surface& s) { s.BltColorFill({ 0, 0, 40, 1 }, 8); } },
        { "another key", [](Surface& s) { s.SetColorKey(MakePixel(1, 2, 3)); } },
        { "drawn on", [](Surface& s) { s.BltFast(30, 3, Numbered(6, 2, 500), { 0, 0, 6, 2 }, ColourKey::Ignore); } },
        { "written through Lock", [](Surface& s) {
             LockedPixels locked;
             ASSERT_EQ(s.Lock(locked), SurfaceResult::Ok);
             locked.Row(4)[39] = 9;
             s.Unlock();
         } },
        { "restored after a loss", [](Surface& s) {
             s.MarkLost();
             s.Restore();
         } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture is key everywhere except a block from x 10 to 24 and y 1 to 4. So rows 0 and
        // 5 are all key, and the other rows start and end with key runs.
        Surface picture(40, 6);
        picture.BltColorFill(picture.Bounds(), Key);
        picture.BltColorFill({ 10, 1, 25, 5 }, MakePixel(1, 2, 3));
        picture.SetColorKey(Key);
        Surface target(44, 8);
        // Three keyed draws before the change mean the draws after it follow earlier keyed draws
        // of the same picture.
        for (int draw = 0; draw < 3; ++draw)
            target.BltFast(2, 1, picture, picture.Bounds(), ColourKey::Honour);
        c.change(picture);
        // What the picture shows now, drawn on a fresh target pixel by pixel.
        Surface expected(44, 8);
        // The expected target is built with GetPixel against the picture's current key,
        // independently of any blit.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                if (picture.GetPixel(x, y) != picture.ColorKey())
                    expected.SetPixel(x + 2, y + 1, *picture.GetPixel(x, y));
        for (int draw = 0; draw < 3; ++draw) {
            Surface drawn(44, 8);
            drawn.BltFast(2, 1, picture, picture.Bounds(), ColourKey::Honour);
            ASSERT_EQ(PixelsOf(drawn), PixelsOf(expected)) << "draw " << draw;
        }
        // A part of the picture, as a frame of a sheet draws it.
        Surface part(44, 8);
        // The rectangle {8, 2, 33, 6} is 25 x 4 and starts two columns inside the left key run.
        // Drawing it twice repeats the keyed path before the check.
        part.BltFast(0, 0, picture, { 8, 2, 33, 6 }, ColourKey::Honour);
        part.BltFast(0, 0, picture, { 8, 2, 33, 6 }, ColourKey::Honour);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 25; ++x) {
                const Pixel shown = *picture.GetPixel(x + 8, y + 2);
                // A fresh target starts at 0, so skipped pixels read 0 and the others read their
                // picture colour.
                ASSERT_EQ(part.GetPixel(x, y), shown == picture.ColorKey() ? 0u : shown) << x << "," << y;
            }
    }
}

// At 16 bits the grey key covers exactly the colours a 5-6-5 display cannot
// tell from it: red and blue 200 to 207, green 200 to 203.
TEST(Surface, ReducedKeyHidesEveryColourThatReducesToTheGrey)
{
    // Rows index red and blue (16 values each, 196 to 211) and columns index green (196 to 207),
    // giving one pixel per colour.
    Surface picture(12, 16 * 16);
    for (int red = 196; red < 212; ++red)
        for (int blue = 196; blue < 212; ++blue)
            for (int green = 196; green < 208; ++green)
                picture.SetPixel(green - 196, (red - 196) * 16 + (blue - 196), MakePixel(red, green, blue));
    picture.SetColorKey(Key);
    // Going to Reduced565 reduces the key as well. The test expects every colour in the ranges
    // given above to be skipped and every neighbour outside them to be drawn.
    picture.SetDepth(PixelDepth::Reduced565);
    EXPECT_EQ(picture.ColorKey(), MakePixel(206, 203, 206));

    Surface target(picture.Width(), picture.Height());
    // The fill value 1 marks the pixels the blit skipped.
    target.BltColorFill(target.Bounds(), 1);
    ASSERT_EQ(target.Blt(target.Bounds(), picture, picture.Bounds(), ColourKey::Honour), SurfaceResult::Ok);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const int red = 196 + y / 16, blue = 196 + y % 16, green = 196 + x;
            const bool hidden = red >= 200 && red <= 207 && blue >= 200 && blue <= 207 && green >= 200 && green <= 203;
            EXPECT_EQ(target.GetPixel(x, y) == 1u, hidden) << red << "," << green << "," << blue;
        }
}

// A reduced surface holds only 5-6-5 colours, whatever writes to it; what a
// full-depth surface holds is reduced when it lands there.
TEST(Surface, ReducedSurfaceKeepsOnlyFiveSixFiveColours)
{
    const Pixel colour = MakePixel(13, 130, 250);
    const Pixel reduced = MakePixel(8, 130, 255);
    // Packing keeps the top bits: red 13 >> 3 = 1, green 130 >> 2 = 32, blue 250 >> 3 = 31. A
    // reduced surface then holds these as 8, 130, 255, the value named reduced.
    EXPECT_EQ(PackPixel565(colour), (1u << 11) | (32u << 5) | 31u);
    // 52825 unpacks to the reduced grey key that the previous test expects.
    EXPECT_EQ(UnpackPixel565(52825), MakePixel(206, 203, 206));

    Surface full(2, 1);
    full.BltColorFill(full.Bounds(), colour);
    full.SetPixel(1, 0, Key);
    full.SetColorKey(Key);

    struct Case {
        const char* name;
        std::function<void(Surface&)> write;
        std::vector<Pixel> expected;
    };
    // Every route into a reduced target reduces the colour. The pixel case sets only x 1, and the
    // keyed copy skips the key pixel, leaving 0. The plain copy ignores the key, so the exact grey
    // is copied and arrives as the reduced grey.
    const Case cases[] = {
        { "fill", [&](Surface& s) { s.BltColorFill(s.Bounds(), colour); }, { reduced, reduced } },
        { "pixel", [&](Surface& s) { s.SetPixel(1, 0, colour); }, { 0, reduced } },
        { "keyed copy", [&](Surface& s) { s.BltFast(0, 0, full, full.Bounds(), ColourKey::Honour); }, { reduced, 0 } },
        { "stretch", [&](Surface& s) { s.Blt(s.Bounds(), full, { 0, 0, 1, 1 }, ColourKey::Ignore); }, { reduced, reduced } },
        { "plain copy", [&](Surface& s) { s.BltFast(0, 0, full, full.Bounds(), ColourKey::Ignore); },
            { reduced, MakePixel(206, 203, 206) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh zeroed reduced target, so untouched pixels read 0.
        Surface target(2, 1, PixelDepth::Reduced565);
        c.write(target);
        EXPECT_EQ(PixelsOf(target), c.expected);
    }
    // A surface that stays at full depth keeps its colours and its exact key.
    EXPECT_EQ(PixelsOf(full), (std::vector<Pixel> { colour, Key }));
    EXPECT_EQ(full.ColorKey(), Key);
    // Copy keeps the depth of the surface it copies.
    EXPECT_EQ(full.Copy().Depth(), PixelDepth::Full);
    Surface reducedCopy(1, 1, PixelDepth::Reduced565);
    EXPECT_EQ(reducedCopy.Copy().Depth(), PixelDepth::Reduced565);
}

} // namespace
} // namespace bc::platform
