/*
 * Checks the Inspector and the overlay canvas it draws on. The fixture starts a headless harness
 * on a demo game folder and advances it 3000 ms with a script. Tests then ask Inspector::Describe
 * what lies under a point, draw the inspection onto an OverlayCanvas, and compare the game's back
 * buffer before and after. Canvas tests check that painting any part of the canvas gives the same
 * pixels as painting the whole. The last test presents the overlay through a real dummy-driver
 * window.
 */
#include "app/Inspector.h"

#include "render/OverlayCanvas.h"

#include "harness/HarnessScript.h"
#include "harness/HeadlessHarness.h"
#include "logic/GameLogicLayer.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/GameWindow.h"
#include "render/Display.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"
#include "support/TempGameFolder.h"
#include "support/WindowPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace bc {
namespace {

class InspectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Globals are reset before the harness starts, so state left by an earlier test cannot
        // reach this one.
        ResetGameGlobals();
        harness = std::make_unique<HeadlessHarness>(HarnessOptions { .gameDir = folder.Root() }, out, err);
        ASSERT_TRUE(harness->Start());
        Run("wait 3000");
    }
    void TearDown() override
    {
        // The overlay is removed first: the last test's callback captures its locals by reference
        // and must not be called after that test ends.
        SetPresentOverlay({});
        harness.reset();
        ResetGameGlobals();
    }
    void Run(const std::string& text)
    {
        for (const ScriptCommand& command : ParseScript(text).commands)
            harness->Run(command, "test");
    }
    // This is valid only between SetUp and TearDown, while the harness keeps a logic layer alive.
    GameLogicLayer& Layer() { return *g_ptrGameLogicLayer; }

    test::DemoGameFolder folder;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(InspectorTest, NamesTheTopmostObjectUnderThePointer)
{
    // Describe yields the screen and object path first, then one "key: value" line each for type,
    // state, animation, frame and region.
    EXPECT_EQ(Inspector::Describe(Layer(), 400, 246),
        (std::vector<std::string> { "introscreen > playbutton", "type: button", "state: default", "animation: still",
            "frame: play", "region: none" }));
    // Off the picture: nothing.
    EXPECT_TRUE(Inspector::Describe(Layer(), -50, -50).empty());
}

TEST_F(InspectorTest, PaintsOnlyTheWindowsCopyAndChangesNothingInTheGame)
{
    // The back buffer and the button's region and last action are captured before Draw, so the
    // checks after it show that Draw only reads the game.
    const platform::Surface original = BackBuffer().Copy();
    const GameObjectPtr button = *Layer().CurrentScreen()->Children().Find("playbutton");
    const std::string region = button->CurrentRegion();
    const std::string action = button->LastAction();
    OverlayCanvas canvas(kScreenWidth, kScreenHeight);
    Inspector::Draw(canvas, Layer(), 400, 246);
    // Recording reads the game and leaves the frame alone.
    for (int y = 0; y < original.Height(); ++y)
        ASSERT_TRUE(std::ranges::equal(BackBuffer().Row(y), original.Row(y))) << "row " << y;
    EXPECT_EQ(button->CurrentRegion(), region);
    EXPECT_EQ(button->LastAction(), action);

    // A copy of the frame stands in for the window; the canvas is painted onto it at offset 0,0.
    platform::Surface window = original.Copy();
    platform::LockedPixels locked;
    ASSERT_EQ(window.Lock(locked), platform::SurfaceResult::Ok);
    canvas.Paint(locked, 0, 0);
    // The play button's outline (its corner) and the panel beside the pointer.
    EXPECT_NE(locked.Row(190)[344], *original.GetPixel(344, 190));
    EXPECT_NE(locked.Row(270)[430], *original.GetPixel(430, 270));
    window.Unlock();
}

// The window paints the parts of the picture it copies: every part gets
// exactly the pixels a whole-picture paint gives there, and nothing outside.
TEST(OverlayCanvasTest, PaintsAPartOfThePictureAsTheWholeShowsIt)
{
    // The shapes fall partly off the canvas, wholly off it, or have zero size. The expected Bounds
    // are the full 800 by 600, so drawing is clipped to the canvas.
    OverlayCanvas canvas(800, 600);
    const platform::Pixel ink = platform::MakePixel(255, 0, 0);
    canvas.Outline(-10, -10, 30, 30, ink);
    canvas.Outline(700, 500, 400, 300, ink);
    canvas.Fill(100, 100, 50, 20, platform::MakePixel(0, 0, 40));
    canvas.Text(102, 104, "Aq~ \x7f", ink);
    canvas.Text(790, 595, "clipped", ink);
    canvas.Text(300, 300, "L", ink);
    canvas.Outline(900, 0, 10, 10, ink); // wholly off the picture
    canvas.Fill(0, 0, 0, 10, ink);       // no size
    EXPECT_EQ(canvas.Bounds(), (platform::Rect { 0, 0, 800, 600 }));

    const platform::Pixel paper = platform::MakePixel(9, 9, 9);
    platform::Surface whole(800, 600);
    whole.BltColorFill(whole.Bounds(), paper);
    platform::LockedPixels all;
    ASSERT_EQ(whole.Lock(all), platform::SurfaceResult::Ok);
    canvas.Paint(all, 0, 0);

    // Parts across bands of rows, and within one band (as the window paints).
    const platform::Rect parts[] = { { 0, 0, 40, 40 }, { 95, 98, 140, 112 }, { 690, 490, 800, 600 },
        { 780, 590, 800, 600 }, { 0, 96, 800, 128 }, { 0, 576, 800, 600 }, { 600, 480, 800, 512 } };
    // Each part is painted into a surface two pixels larger, through a view starting at row 1,
    // column 1 with the border's pitch. Any pixel written outside the part would change the
    // paper-coloured border.
    for (const platform::Rect& part : parts) {
        // The part, with a border of one pixel that must stay as it was.
        platform::Surface piece(part.Width() + 2, part.Height() + 2);
        piece.BltColorFill(piece.Bounds(), paper);
        platform::LockedPixels border;
        ASSERT_EQ(piece.Lock(border), platform::SurfaceResult::Ok);
        const platform::LockedPixels inside { border.Row(1) + 1, part.Width(), part.Height(), border.pitch };
        canvas.Paint(inside, part.left, part.top);
        for (int y = -1; y <= part.Height(); ++y)
            for (int x = -1; x <= part.Width(); ++x) {
                const bool within = x >= 0 && y >= 0 && x < part.Width() && y < part.Height();
                // Inside the part, the expected pixel is what the whole-canvas paint put at the
                // same picture position; on the border it is the untouched paper.
                const platform::Pixel expected = within ? all.Row(part.top + y)[part.left + x] : paper;
                ASSERT_EQ(border.Row(y + 1)[x + 1], expected) << part.left + x << "," << part.top + y;
            }
        piece.Unlock();
    }
    // Both corners of the first outline's visible part, the text's ink, the clipped text.
    EXPECT_EQ(all.Row(19)[0], ink);
    EXPECT_EQ(all.Row(0)[19], ink);
    EXPECT_NE(all.Row(0)[20], ink);
    EXPECT_EQ(all.Row(599)[700], ink);
    int textInk = 0, clippedInk = 0;
    // The counts cover the cells the test loops over: 11 rows, and 6 pixels per character for 6
    // characters, from the text's origin.
    for (int y = 104; y < 115; ++y)
        for (int x = 102; x < 102 + 6 * 6; ++x)
            textInk += all.Row(y)[x] == ink;
    for (int y = 595; y < 600; ++y)
        for (int x = 790; x < 800; ++x)
            clippedInk += all.Row(y)[x] == ink;
    EXPECT_GT(textInk, 20);
    EXPECT_GT(clippedInk, 0);
    // Glyphs are not mirrored: the stem of "L" is on its left, its foot reaches right.
    int stemTop = -1, leftmost = 6, rightmost = -1;
    for (int y = 300; y < 311; ++y)
        for (int x = 0; x < 6; ++x)
            if (all.Row(y)[300 + x] == ink) {
                stemTop = stemTop < 0 ? y : stemTop;
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    ASSERT_GE(stemTop, 0);
    for (int x = 3; x < 6; ++x)
        EXPECT_NE(all.Row(stemTop)[300 + x], ink) << x;
    EXPECT_LE(leftmost, 1);
    EXPECT_GE(rightmost, 3);
    whole.Unlock();
}

TEST(OverlayCanvasTest, SameShapesAreTheSameOverlay)
{
    OverlayCanvas a(800, 600), b(800, 600);
    // Both canvases get identical shapes. The second is then redrawn with one letter changed, and
    // finally cleared to check that it is empty with empty bounds.
    for (OverlayCanvas* canvas : { &a, &b }) {
        canvas->Outline(1, 2, 3, 4, platform::MakePixel(1, 1, 1));
        canvas->Text(5, 6, "state: on", platform::MakePixel(2, 2, 2));
    }
    EXPECT_TRUE(a.SameAs(b));
    b.Clear();
    b.Outline(1, 2, 3, 4, platform::MakePixel(1, 1, 1));
    b.Text(5, 6, "state: of", platform::MakePixel(2, 2, 2));
    EXPECT_FALSE(a.SameAs(b));
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_TRUE(b.Bounds().IsEmpty());
}

// The overlay in a real window (SDL's dummy driver, the plain-window path):
// the window shows it, while the back buffer and the harness's screenshot
// stay what they were before it was presented.
TEST_F(InspectorTest, NeverReachesTheBackBufferNorTheHarnessScreenshots)
{
    // The last argument 0 keeps any video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    test::NoInput sink;
    platform::WindowOpenResult opened = platform::GameWindow::Open({ .caption = "Inspector", .accelerated = false }, sink);
    ASSERT_TRUE(opened.window) << opened.error;
    ASSERT_EQ(opened.window->Path(), platform::PresentPath::PlainWindow);
    // The destructor detaches the display window on every exit from the test, including a failed
    // ASSERT.
    struct Detach {
        ~Detach() { AttachDisplayWindow(nullptr); }
    } detach;

    const std::filesystem::path before = folder.Root() / "before.bmp", after = folder.Root() / "after.bmp";
    // The "before" screenshot is taken while no overlay is set.
    Run("move 400 246\nwait 200\nscreenshot " + before.string());
    const platform::Surface frame = BackBuffer().Copy();

    int calls = 0;
    // The overlay fills the whole canvas with magenta; calls counts how often presenting invokes
    // it.
    SetPresentOverlay([&](OverlayCanvas& canvas) {
        ++calls;
        canvas.Fill(0, 0, canvas.Width(), canvas.Height(), platform::MakePixel(255, 0, 255));
    });
    AttachDisplayWindow(opened.window.get());
    // The redraw is forced so that draw presents a frame to the attached window with the overlay.
    Layer().RedrawNextFrame();
    Layer().draw();
    Run("screenshot " + after.string());

    EXPECT_GT(calls, 0);
    // The window shows magenta, while the back buffer rows and the new screenshot's bytes stay as
    // they were before the overlay was set.
    EXPECT_EQ(test::WindowSurfaceRgb(opened.window->WindowId(), 690, 120), (std::vector<int> { 255, 0, 255 }));
    for (int y = 0; y < frame.Height(); ++y)
        ASSERT_TRUE(std::ranges::equal(BackBuffer().Row(y), frame.Row(y))) << "row " << y;
    EXPECT_EQ(test::ReadRealFile(after), test::ReadRealFile(before));
}

} // namespace
} // namespace bc
