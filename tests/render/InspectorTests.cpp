/*
 * Tests the inspector, which lists what it knows about the topmost object under a pointer position
 * and draws an outline and a panel over a frame, against the demo game running in a headless
 * harness. Each test resets the game globals, starts a fresh harness and lets the script wait 3000
 * ms, so the intro screen is current before anything is inspected. The tests check the description
 * lines, that drawing leaves the frame and the objects as they were once the canvas is gone, and
 * that an installed present overlay is never called when nothing is presented.
 */
#include "render/Inspector.h"

#include "render/OverlayCanvas.h"

#include "app/HarnessScript.h"
#include "app/HeadlessHarness.h"
#include "logic/GameLogicLayer.h"
#include "platform/Surface.h"
#include "render/Display.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace bc {
namespace {

class InspectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Globals are cleared before the harness starts, so nothing left by an earlier test leaks
        // into this one.
        ResetGameGlobals();
        harness = std::make_unique<HeadlessHarness>(HarnessOptions { .gameDir = folder.Root() }, out, err);
        ASSERT_TRUE(harness->Start());
        Run("wait 3000");
    }
    void TearDown() override
    {
        // The overlay from the last test captures a local counter by reference, so it is removed
        // before that local's test is long gone.
        SetPresentOverlay({});
        harness.reset();
        ResetGameGlobals();
    }
    void Run(const std::string& text)
    {
        for (const ScriptCommand& command : ParseScript(text).commands)
            harness->Run(command, "test");
    }
    GameLogicLayer& Layer() { return *g_ptrGameLogicLayer; }

    test::DemoGameFolder folder;
    std::ostringstream out, err;
    std::unique_ptr<HeadlessHarness> harness;
};

TEST_F(InspectorTest, NamesTheTopmostObjectUnderThePointer)
{
    // The point (400, 246) lies on the play button; the first line names the screen and the
    // object, and the rest give its type, state, animation, frame and region.
    EXPECT_EQ(Inspector::Describe(Layer(), 400, 246),
        (std::vector<std::string> { "introscreen > playbutton", "type: button", "state: default", "animation: still",
            "frame: play", "region: none" }));
    // Off the picture: nothing.
    EXPECT_TRUE(Inspector::Describe(Layer(), -50, -50).empty());
}

TEST_F(InspectorTest, DrawsOverTheFrameForAMomentAndChangesNothingInTheGame)
{
    // The drawing goes into a copy, never into the back buffer itself; original is a second copy
    // kept only for comparison.
    platform::Surface frame = BackBuffer().Copy();
    const platform::Surface original = frame.Copy();
    const GameObjectPtr button = *Layer().CurrentScreen()->Children().Find("playbutton");
    const std::string region = button->CurrentRegion();
    const std::string action = button->LastAction();
    platform::LockedPixels locked;
    ASSERT_EQ(frame.Lock(locked), platform::SurfaceResult::Ok);
    {
        // The canvas keeps what lies under its drawing in memory, which is what lets the row check
        // below find the game's pixels again once this scope ends.
        OverlayCanvas::Memory memory;
        OverlayCanvas canvas(locked, memory);
        Inspector::Draw(canvas, Layer(), 400, 246);
        // The play button's outline (its corner) and the panel beside the pointer.
        EXPECT_NE(locked.Row(190)[344], *original.GetPixel(344, 190));
        // The first sample is a corner of the button's outline, the second lies in the panel
        // beside the pointer.
        EXPECT_NE(locked.Row(270)[430], *original.GetPixel(430, 270));
        // Text off the picture's edges is clipped.
        canvas.Text(790, 595, "clipped \x7f", platform::MakePixel(1, 2, 3));
    }
    // Unlocking waits until the canvas, which writes through the locked pixels, has been
    // destroyed.
    frame.Unlock();
    // Every pixel is the game's again.
    for (int y = 0; y < frame.Height(); ++y)
        ASSERT_TRUE(std::ranges::equal(frame.Row(y), original.Row(y))) << "row " << y;
    // Inspecting must not act on the object: its region and last action are unchanged.
    EXPECT_EQ(button->CurrentRegion(), region);
    EXPECT_EQ(button->LastAction(), action);
    EXPECT_EQ(Layer().CurrentScreen()->ObjectName(), "introscreen");
}

TEST_F(InspectorTest, NeverReachesTheBackBufferNorTheHarnessScreenshots)
{
    int calls = 0;
    // If this overlay ever ran it would paint the whole canvas magenta, which the pixel check
    // below would catch.
    SetPresentOverlay([&](OverlayCanvas& canvas) {
        ++calls;
        canvas.Fill(0, 0, canvas.Width(), canvas.Height(), platform::MakePixel(255, 0, 255));
    });
    Layer().RedrawNextFrame();
    Run("move 400 246\nwait 200");
    EXPECT_EQ(calls, 0); // headless, nothing is presented
    EXPECT_NE(BackBuffer().GetPixel(690, 120), std::optional<platform::Pixel>(platform::MakePixel(255, 0, 255)));
}

} // namespace
} // namespace bc
