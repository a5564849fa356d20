/*
 * Tests for PointerDriver, which turns gamepad sticks and buttons, touches and pointer keys into
 * mouse-like calls on an InputSink, keeping the pointer inside an 800×600 picture. Continued
 * movement runs on timers, so the fixture installs a virtual clock and a timer service as the
 * global game clock and timers. Wait advances time through the timer service, which fires the
 * driver's stepping timers along the way. The pointer starts at the picture's centre, 400,300.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "platform/windows/PointerDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The pointer of every device on the virtual clock: what the sink hears is
// what a mouse would have said.
namespace bc::platform {
namespace {

using Calls = std::vector<std::string>;

struct RecordingSink : InputSink {
    void OnMouseDown(int x, int y) override { Log("down", x, y); }
    // Moves are kept only as the last position and a count, so calls holds just the button and
    // Escape calls.
    void OnMouseMove(int x, int y) override { last = { x, y }; ++moves; }
    void OnMouseUp(int x, int y) override { Log("up", x, y); }
    void OnEscape() override { calls.push_back("escape"); }
    void OnFocusChanged(bool) override { }
    void OnCloseRequested() override { }
    void Log(const char* what, int x, int y) { calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y)); }
    Calls calls;
    PicturePoint last { -1, -1 };
    int moves = 0;
};

class PointerDriverTest : public testing::Test {
protected:
    // Members, including pointer, are built before this body runs, and the destructor body runs
    // before they are destroyed. The globals are therefore set after the driver exists and cleared
    // while it still exists.
    PointerDriverTest()
    {
        SetGameClock(&clock);
        SetTimers(&timers);
    }
    ~PointerDriverTest() override
    {
        SetTimers(nullptr);
        SetGameClock(nullptr);
    }
    void Wait(std::uint64_t ms) { timers.AdvanceMs(clock, ms); }

    VirtualClock clock;
    TimerService timers { clock };
    RecordingSink sink;
    PointerDriver pointer { sink, 800, 600 };
};

TEST_F(PointerDriverTest, StickSpeedFollowsDeflectionPastTheDeadZone)
{
    struct Case {
        int value;
        int minMoved; // pixels after 500 ms, to the right of the centre
        int maxMoved;
    };
    // Expected distances after 500 ms: full deflection moves about 800 pixels a second, so about
    // 390 to 399 pixels. 20000 gives 60 to 120 pixels. Values at or inside the dead zone give no
    // movement.
    const Case cases[] = {
        { PointerDriver::kDeadZone, 0, 0 }, // still the dead zone
        { -PointerDriver::kDeadZone + 1, 0, 0 },
        { 20000, 60, 120 },  // a gentle push: a quarter of the full speed
        { 32767, 390, 399 }, // full: the picture's width in about a second
        { -32768, -400, -390 },
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.value);
        pointer.SetPosition(400, 300);
        pointer.PadAxisMoved(PadAxis::LeftX, each.value);
        // Moving reports whether a stepping timer is running; one must run only when the stick is
        // outside the dead zone.
        EXPECT_EQ(pointer.Moving(), each.maxMoved != 0) << "no timer while the stick rests";
        Wait(500);
        pointer.PadAxisMoved(PadAxis::LeftX, 0);
        EXPECT_FALSE(pointer.Moving());
        const int moved = pointer.Position().x - 400;
        EXPECT_GE(moved, each.minMoved);
        EXPECT_LE(moved, each.maxMoved);
        EXPECT_EQ(pointer.Position().y, 300);
    }
    EXPECT_TRUE(sink.calls.empty());
}

// At 12000 each step moves less than a pixel. Only when the fractions carry from step to step, and
// SetArea leaves them in place, does the pointer get more than 10 pixels in 50 steps.
TEST_F(PointerDriverTest, SlowStepsGatherPartsOfAPixelWhateverElseComes)
{
    // Under a pixel a step: only the steps together move the pointer, even
    // with the window's size told again in between.
    pointer.PadAxisMoved(PadAxis::LeftX, 12000);
    for (int step = 0; step < 50; ++step) {
        pointer.SetArea(800, 600);
        Wait(PointerDriver::kStepMs);
    }
    EXPECT_GT(pointer.Position().x, 400 + 10);
}

TEST_F(PointerDriverTest, SpeedFollowsGameTimeNotTheNumberOfSteps)
{
    // Full downward deflection for 200 ms at about 800 pixels a second gives 160 pixels, all
    // applied by the single late Step.
    pointer.PadAxisMoved(PadAxis::LeftY, 32767);
    // One late step covers the time that passed (up to a quarter second).
    clock.SetNowMs(clock.NowMs() + 200);
    pointer.Step(clock.NowMs());
    EXPECT_NEAR(pointer.Position().y, 300 + 160, 1);
}

TEST_F(PointerDriverTest, PointerStaysInsideThePicture)
{
    pointer.PadAxisMoved(PadAxis::LeftX, -32768);
    pointer.PadAxisMoved(PadAxis::LeftY, 32767);
    // Three seconds at full speed down and to the left would go far past the picture, so both
    // coordinates must stop at its edges. The sink's last move must report the clamped point.
    Wait(3000);
    EXPECT_EQ(pointer.Position(), (PicturePoint { 0, 599 }));
    EXPECT_EQ(sink.last, (PicturePoint { 0, 599 }));
    // A touch outside the picture is clamped the same way: 900,-20 becomes 799,0.
    pointer.TouchDown(1, 900, -20);
    EXPECT_EQ(pointer.Position(), (PicturePoint { 799, 0 }));
}

TEST_F(PointerDriverTest, AIsTheLeftButtonHeldForADragAndBIsEscape)
{
    pointer.SetPosition(100, 100);
    pointer.PadButtonChanged(PadButton::A, true);
    pointer.PadAxisMoved(PadAxis::LeftX, 32767);
    Wait(100);
    pointer.PadAxisMoved(PadAxis::LeftX, 0);
    const PicturePoint end = pointer.Position();
    EXPECT_GT(end.x, 150);
    EXPECT_EQ(sink.last, end);
    pointer.PadButtonChanged(PadButton::A, false);
    pointer.PadButtonChanged(PadButton::B, true);
    pointer.PadButtonChanged(PadButton::B, false);
    EXPECT_EQ(sink.calls, (Calls { "down 100,100", "up " + std::to_string(end.x) + ",100", "escape" }));
}

// Finger 7 owns the button, so finger 8's press, move and release are ignored. Once 7 is up, a new
// press by 8 counts.
TEST_F(PointerDriverTest, FirstFingerIsTheButtonAndOthersAreIgnoredWhileItIsDown)
{
    pointer.TouchDown(7, 200, 250);
    pointer.TouchDown(8, 600, 50);
    pointer.TouchMove(8, 610, 60);
    pointer.TouchMove(7, 220, 260);
    pointer.TouchUp(8, 610, 60);
    EXPECT_TRUE(pointer.ButtonHeld());
    pointer.TouchUp(7, 230, 270);
    pointer.TouchDown(8, 500, 500); // a finger down after the first is up counts
    pointer.TouchUp(8, 500, 500);
    EXPECT_EQ(sink.calls, (Calls { "down 200,250", "up 230,270", "down 500,500", "up 500,500" }));
    EXPECT_FALSE(pointer.ButtonHeld());
}

TEST_F(PointerDriverTest, ArrowsTapOnePixelAndSpeedUpWhileHeld)
{
    pointer.KeyChanged(PointerKey::Right, true);
    pointer.KeyChanged(PointerKey::Right, false);
    EXPECT_EQ(pointer.Position(), (PicturePoint { 401, 300 }));
    EXPECT_FALSE(pointer.Moving());

    pointer.SetPosition(0, 300);
    pointer.KeyChanged(PointerKey::Right, true);
    Wait(400);
    const int first = pointer.Position().x;
    Wait(400);
    const int second = pointer.Position().x - first;
    pointer.KeyChanged(PointerKey::Right, false);
    EXPECT_GT(first, 10);
    EXPECT_GT(second, first) << "held keys speed up";
}

TEST_F(PointerDriverTest, SpaceAndReturnShareTheButtonAndEscapeKeepsItsMeaning)
{
    pointer.KeyChanged(PointerKey::Space, true);
    pointer.KeyChanged(PointerKey::Return, true);
    pointer.KeyChanged(PointerKey::Space, false);
    EXPECT_TRUE(pointer.ButtonHeld());
    pointer.KeyChanged(PointerKey::Return, false);
    pointer.KeyChanged(PointerKey::Escape, true);
    pointer.KeyChanged(PointerKey::Escape, false);
    EXPECT_EQ(sink.calls, (Calls { "down 400,300", "up 400,300", "escape" }));
}

TEST_F(PointerDriverTest, DevicesGoOnFromWhereTheMouseLeftThePointer)
{
    pointer.MouseMove(50, 60);
    pointer.KeyChanged(PointerKey::Down, true);
    pointer.KeyChanged(PointerKey::Down, false);
    EXPECT_EQ(sink.last, (PicturePoint { 50, 61 }));
}

// A button that closes the window destroys the driver inside its own call.
struct ClosingSink : RecordingSink {
    // Resetting the owner destroys the driver while it is still inside its own call to the sink.
    void OnMouseDown(int, int) override { owner.reset(); }
    std::unique_ptr<PointerDriver> owner;
};

// The stick starts a stepping timer, and the touch then makes the sink destroy the driver. No
// timer may stay live, and Wait afterwards would fire any timer left over on a destroyed driver.
TEST_F(PointerDriverTest, ASinkCallMayDestroyTheDriver)
{
    ClosingSink closing;
    closing.owner = std::make_unique<PointerDriver>(closing, 800, 600);
    PointerDriver* driver = closing.owner.get();
    driver->PadAxisMoved(PadAxis::LeftX, 32767);
    driver->TouchDown(1, 10, 10);
    EXPECT_FALSE(closing.owner);
    EXPECT_EQ(timers.LiveCount(), 0u);
    Wait(100);
}

// Names are lowercase and matched exactly, so "Return" is rejected. Unknown names such as "x" and
// "rightx" give an empty result.
TEST(PointerNames, ReadTheScriptsNames)
{
    EXPECT_EQ(PadAxisNamed("lefty"), PadAxis::LeftY);
    EXPECT_EQ(PadButtonNamed("dpadleft"), PadButton::DpadLeft);
    EXPECT_EQ(PointerKeyNamed("return"), PointerKey::Return);
    EXPECT_FALSE(PointerKeyNamed("Return"));
    EXPECT_FALSE(PadButtonNamed("x"));
    EXPECT_FALSE(PadAxisNamed("rightx"));
}

} // namespace
} // namespace bc::platform
