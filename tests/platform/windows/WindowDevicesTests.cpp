/*
 * Drives the window's input devices end to end: each test moves a virtual controller or pushes
 * touch, mouse and key events into SDL's queue, lets the main loop hand them over, and checks what
 * a recording sink received. The fixture installs a virtual clock and timer service as the game's
 * clock and timers before opening the window. Game time then passes only through Pass, which
 * alternates loop runs with 10 ms timer steps. Results are read from the sink's ordered call log
 * and its last reported move position.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/SdlEventTarget.h"
#include "platform/runtime/TimerService.h"
#include "platform/windows/GameControllers.h"
#include "platform/windows/GameWindow.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// A game controller, a touch screen and the keyboard pointer through SDL's
// own event path (dummy video driver, a virtual controller, pushed touch and
// key events), handed over by the main loop as in the game.
namespace bc::platform {
namespace {

using Calls = std::vector<std::string>;

// Keeps downs, ups and escapes in order as text such as "down 100,200". Moves only overwrite last,
// so a drag shows as one down, one up and the final position. Focus and close calls are ignored.
struct RecordingSink : InputSink {
    void OnMouseDown(int x, int y) override { Log("down", x, y); }
    void OnMouseMove(int x, int y) override { last = { x, y }; }
    void OnMouseUp(int x, int y) override { Log("up", x, y); }
    void OnEscape() override { calls.push_back("escape"); }
    void OnFocusChanged(bool) override { }
    void OnCloseRequested() override { }
    void Log(const char* what, int x, int y) { calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y)); }
    Calls calls;
    // Stays at -1,-1 until the first move is reported, which the idle-controller test relies on.
    PicturePoint last { -1, -1 };
};

class WindowDevicesTest : public testing::Test {
protected:
    // The last argument 0 keeps a video driver already set in the environment; the dummy driver
    // lets a window open without a display.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override
    {
        // Clock and timers are installed before the loop is checked and the window opened.
        // TearDown removes them only after the window is gone.
        SetGameClock(&clock);
        SetTimers(&timers);
        ASSERT_TRUE(loop.Ready()) << loop.Error();
        // Drops events left by earlier tests. After the window opens, its own startup events are
        // run and the log is cleared, so each test sees only its own input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        WindowOpenResult opened = GameWindow::Open({ .caption = "Test window" }, sink);
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        loop.RunPending();
        sink.calls.clear();
    }
    void TearDown() override
    {
        // The window is released before the clock and timers are uninstalled.
        window.reset();
        SetTimers(nullptr);
        SetGameClock(nullptr);
    }

    // Game time passes with the loop handing over input in between, as the
    // real loop does when it wakes.
    void Pass(std::uint64_t ms)
    {
        // Steps in 10 ms, rounding up: Pass(25) makes three steps, 30 ms in all. The final
        // RunPending hands over input produced by the last step.
        for (std::uint64_t done = 0; done < ms; done += 10) {
            loop.RunPending();
            timers.AdvanceMs(clock, 10);
        }
        loop.RunPending();
    }

    void Push(const SDL_Event& event)
    {
        // SDL_PushEvent takes a non-const pointer, so a local copy is pushed.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }

    SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event event {};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.windowID = window->WindowId();
        return event;
    }

    SDL_Event Key(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event {};
        event.type = type;
        event.key.windowID = window->WindowId();
        event.key.keysym.sym = key;
        return event;
    }

    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            // Positional fields of SDL_MouseMotionEvent: type, timestamp, windowID, which, state,
            // x, y, xrel, yrel.
            event.motion = { type, 0, window->WindowId(), which, 0, x, y, 0, 0 };
        } else {
            event.button.type = type;
            event.button.windowID = window->WindowId();
            event.button.which = which;
            // Every button event built here is the left button.
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        return event;
    }

    VirtualClock clock;
    TimerService timers { clock };
    MainLoop loop { timers };
    RecordingSink sink;
    std::unique_ptr<GameWindow> window;
};

// The stick drives the pointer by speed, not by position. 250 ms at full deflection, at about 800
// pixels a second, is about 200 pixels, so x goes from 100 to roughly 300, hence the 250 to 320
// bounds. Holding A gives the down at the start, and releasing it gives the up at the end point. B
// gives escape.
TEST_F(WindowDevicesTest, ControllerStickMovesThePointerAndAHoldsTheButtonForADrag)
{
    test::VirtualPad pad;
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    Pass(20);
    ASSERT_EQ(OpenControllerCount(), 1) << "a controller plugged in while the window is open is taken";
    Push(Mouse(SDL_MOUSEMOTION, 100, 200));
    Pass(20);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Pass(20);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pass(250);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Pass(20);
    const PicturePoint end = sink.last;
    EXPECT_GT(end.x, 250) << "full deflection: about 800 pixels a second";
    EXPECT_LT(end.x, 320);
    EXPECT_EQ(end.y, 200);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    Pass(20);
    pad.Button(SDL_CONTROLLER_BUTTON_B, false);
    Pass(20);
    EXPECT_EQ(sink.calls, (Calls { "down 100,200", "up " + std::to_string(end.x) + ",200", "escape" }));
}

TEST_F(WindowDevicesTest, UntouchedControllerLetsTheLoopSleepAndAddsNoTimer)
{
    test::VirtualPad pad;
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    Pass(20);
    const std::size_t timersBefore = timers.LiveCount();
    // Polled each time the loop wakes; it asks for no wake sooner than the
    // game's own frame timer would give.
    bool acted = false;
    // The poll returns kControllerPollMs as the wake interval and reports no action while the
    // stick and buttons rest.
    EXPECT_EQ(PollSdlSources(acted), kControllerPollMs);
    EXPECT_FALSE(acted);
    Pass(200);
    EXPECT_EQ(timers.LiveCount(), timersBefore);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(sink.last, (PicturePoint { -1, -1 }));
}

// The first finger down at (0.25, 0.5) arrives as (200, 300) and its move to 0.5 arrives as (400,
// 300), which fits an 800 by 600 picture. The second finger and every mouse event marked
// SDL_TOUCH_MOUSEID give no calls. The final up comes from finger 5 lifting.
TEST_F(WindowDevicesTest, FirstFingerIsTheLeftButtonAndMadeUpMouseEventsAreDropped)
{
    Push(Finger(SDL_FINGERDOWN, 5, 0.25f, 0.5f));
    // What SDL makes up from the touch for programs that know only mice.
    Push(Mouse(SDL_MOUSEMOTION, 200, 300, SDL_TOUCH_MOUSEID));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f)); // a second finger
    Push(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, 6, 0.9f, 0.9f));
    Push(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Push(Mouse(SDL_MOUSEBUTTONUP, 400, 300, SDL_TOUCH_MOUSEID));
    loop.RunPending();
    EXPECT_EQ(sink.calls, (Calls { "down 200,300", "up 400,300" }));
    EXPECT_EQ(sink.last, (PicturePoint { 400, 300 }));
}

// Holding Left for 500 ms moves the pointer left from x 400 by more than 30 and less than 300
// pixels. Space and Return each give a down and an up at the same spot, and Escape gives escape.
TEST_F(WindowDevicesTest, KeyboardPointerArrowsMoveAndSpaceIsTheButton)
{
    Push(Key(SDL_KEYDOWN, SDLK_LEFT));
    Pass(500);
    Push(Key(SDL_KEYUP, SDLK_LEFT));
    Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    Push(Key(SDL_KEYUP, SDLK_SPACE));
    Push(Key(SDL_KEYDOWN, SDLK_RETURN));
    Push(Key(SDL_KEYUP, SDLK_RETURN));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    loop.RunPending();
    const int x = sink.last.x;
    EXPECT_LT(x, 400 - 30);
    EXPECT_GT(x, 400 - 300);
    const std::string at = std::to_string(x) + ",300";
    EXPECT_EQ(sink.calls, (Calls { "down " + at, "up " + at, "down " + at, "up " + at, "escape" }));
}

} // namespace
} // namespace bc::platform
