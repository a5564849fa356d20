/*
 * Tests for GameWindow and MainLoop that push SDL events, run the loop so it hands them to an
 * InputSink, and then check the recorded calls, the window state or the pixels on the window
 * surface. The fixture builds a virtual clock, a timer service on that clock and a main loop on
 * those timers, then opens one window wired to a RecordingSink. Each test posts events and calls
 * RunPending or Run to deliver them. Tests that need other open options or another sink reset the
 * fixture's window and open a new one. The last two tests build their own loop or a headless
 * window without the fixture.
 */
#include "platform/pictures/Surface.h"
#include "platform/runtime/MainLoop.h"
#include "platform/windows/GameWindow.h"
#include "platform/windows/Letterbox.h"
#include "support/WindowPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

// The window under SDL's dummy video driver: real SDL windows, renderer and
// event queue without a display. Input is posted as SDL events and handed
// over by the main loop, as in the game.
namespace bc::platform {
namespace {

// Each sink call becomes one string, with mouse calls carrying their picture coordinates, so a
// test can compare the whole delivered sequence in one EXPECT_EQ.
struct RecordingSink : InputSink {
    void OnMouseDown(int x, int y) override { Log("down", x, y); }
    void OnMouseMove(int x, int y) override { Log("move", x, y); }
    void OnMouseUp(int x, int y) override { Log("up", x, y); }
    void OnEscape() override { calls.push_back("escape"); }
    void OnFocusChanged(bool active) override { calls.push_back(active ? "active" : "inactive"); }
    void OnCloseRequested() override { calls.push_back("close"); }
    void OnScreenshot() override { calls.push_back("screenshot"); }
    void OnInspectorKey() override { calls.push_back("inspector"); }
    void Log(const char* what, int x, int y)
    {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    std::vector<std::string> calls;
};

class GameWindowTest : public testing::Test {
protected:
    // The final 0 tells setenv not to overwrite, so a video driver already chosen in the
    // environment is kept; this runs once, before any test's SetUp creates the loop.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override
    {
        // Ready is false when SDL video could not start; Error then holds the reason, which is
        // printed when the assertion fails.
        ASSERT_TRUE(loop.Ready()) << loop.Error();
        // Drops events left in SDL's queue by earlier tests so they cannot reach this test's sink.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        WindowOpenResult opened = GameWindow::Open({ .caption = "Test window" }, sink);
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        loop.RunPending(); // whatever opening the window queued
        // Clearing the calls here means each test sees only the calls caused by its own events.
        sink.calls.clear();
    }

    // Motion and button events share SDL_Event's union, so the member that matches the type is
    // filled. The window id lets the window recognise the event as its own.
    void PostMouse(Uint32 type, int x, int y)
    {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window->WindowId();
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = window->WindowId();
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }

    // The repeat flag lets a test post auto-repeated key presses, which the window is expected to
    // drop.
    void PostKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.windowID = window->WindowId();
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
    }

    // The window id is a parameter so a test can address an event to a window other than the open
    // one.
    void PostWindowEvent(Uint8 what, Uint32 windowId)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId;
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    // Members are built in declaration order, so timers gets a built clock and loop gets built
    // timers. They are destroyed in reverse order, so the window goes before the sink it calls
    // into.
    VirtualClock clock;
    TimerService timers { clock };
    MainLoop loop { timers };
    RecordingSink sink;
    std::unique_ptr<GameWindow> window;
};

using Calls = std::vector<std::string>;

TEST_F(GameWindowTest, PresentsAFrameOnEitherPath)
{
    EXPECT_NE(window->Path(), PresentPath::Headless);
    std::vector<std::uint8_t> picture(800 * 600 * 4, 0x80);
    EXPECT_TRUE(window->Present(picture.data(), 800 * 4));
    // A null picture makes Present fail; the 800 * 4 pitch above is one row of 800 four-byte
    // pixels.
    EXPECT_FALSE(window->Present(nullptr, 0));
}

// Expected trace: the repeated Escape and the plain 'a' produce nothing, F12 becomes "screenshot",
// and the second FOCUS_LOST is not reported again. The CLOSE aimed at another window id is
// ignored, and only the last event gives "close".
TEST_F(GameWindowTest, DeliversInputInPicturePixels)
{
    PostMouse(SDL_MOUSEBUTTONDOWN, 400, 300);
    PostMouse(SDL_MOUSEMOTION, 410, 305);
    PostMouse(SDL_MOUSEBUTTONUP, 799, 599);
    PostKey(SDLK_ESCAPE);
    PostKey(SDLK_ESCAPE, KMOD_NONE, true); // key repeat
    PostKey(SDLK_a);
    PostKey(SDLK_F12);
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window->WindowId());
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, window->WindowId());
    PostWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED, window->WindowId());
    PostWindowEvent(SDL_WINDOWEVENT_CLOSE, window->WindowId() + 1); // another window
    PostWindowEvent(SDL_WINDOWEVENT_CLOSE, window->WindowId());
    loop.RunPending();
    EXPECT_EQ(sink.calls,
        (Calls { "down 400,300", "move 410,305", "up 799,599", "escape", "screenshot", "inactive", "active", "close" }));
}

// Motions in a row are merged into the last one: 10, 20 and 30 give "move 30,30". A button press
// or a key press ends a run, so 40 and 50 give "move 50,50" and 60 arrives alone after
// "inspector".
TEST_F(GameWindowTest, MovesQueuedBackToBackComeAsTheLastOne)
{
    PostMouse(SDL_MOUSEMOTION, 10, 10);
    PostMouse(SDL_MOUSEMOTION, 20, 20);
    PostMouse(SDL_MOUSEMOTION, 30, 30);
    PostMouse(SDL_MOUSEBUTTONDOWN, 30, 30);
    PostMouse(SDL_MOUSEMOTION, 40, 40);
    PostMouse(SDL_MOUSEMOTION, 50, 50);
    PostKey(SDLK_F2);
    PostMouse(SDL_MOUSEMOTION, 60, 60);
    loop.RunPending();
    EXPECT_EQ(sink.calls, (Calls { "move 30,30", "down 30,30", "move 50,50", "inspector", "move 60,60" }));
}

// A 20 ms timer is armed and the loop is told to pace the virtual clock by real time. After about
// 70 ms of real sleep, RunPending must first fire the ticks at 20, 40 and 60 ms at their own due
// times and only then deliver the press.
TEST_F(GameWindowTest, PacedClockFiresEveryTickAtItsTimeAndCatchesUpBeforeInput)
{
    std::vector<std::uint64_t> ticks;
    timers.SetTimer(20, [&](TimerId) { ticks.push_back(clock.NowMs()); });
    loop.PaceVirtualClock(&clock);
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    std::uint64_t seenAtInput = 0;
    struct ClockSink : RecordingSink {
        VirtualClock* clock = nullptr;
        std::uint64_t* seen = nullptr;
        void OnMouseDown(int, int) override { *seen = clock->NowMs(); }
    };
    ClockSink clockSink;
    clockSink.clock = &clock;
    clockSink.seen = &seenAtInput;
    // GameWindow::Open takes the sink, so a new window is opened to route the press to clockSink,
    // whose OnMouseDown records the game time it sees.
    window.reset();
    WindowOpenResult opened = GameWindow::Open({ .caption = "Paced" }, clockSink);
    ASSERT_TRUE(opened.window) << opened.error;
    window = std::move(opened.window);
    PostMouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    loop.RunPending();
    loop.PaceVirtualClock(nullptr);
    // Game time followed real time: every tick on the way fired at its own due time, then the press came.
    ASSERT_GE(ticks.size(), 3u);
    for (std::size_t i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(ticks[i], 20u * (i + 1));
    EXPECT_GE(seenAtInput, 70u);
    EXPECT_LT(seenAtInput, 5000u);
}

// While a window is open, SDL_QUIT reaches the sink as a close request and the loop keeps running.
// After the window is gone, the same event sets QuitRequested.
TEST_F(GameWindowTest, QuitEventIsACloseRequestWhileTheWindowIsOpen)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop.RunPending();
    EXPECT_EQ(sink.calls, (Calls { "close" }));
    EXPECT_FALSE(loop.QuitRequested());

    window.reset();
    SDL_PushEvent(&quit);
    loop.RunPending();
    EXPECT_TRUE(loop.QuitRequested());
}

TEST_F(GameWindowTest, FullScreenKeysToggleAndTheMouseMapsThroughTheLetterbox)
{
    PostKey(SDLK_F11);
    loop.RunPending();
    // F11 is expected to switch to full screen. A driver that cannot do this leaves the window as
    // it was, so the test is skipped.
    if (!window->IsFullScreen())
        GTEST_SKIP() << "this video driver has no full screen";
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(window->WindowId()), &width, &height);
    // The picture is fitted into the full-screen window size. The centre of the fitted box should
    // map back to 400,300 and its last pixel to 799,599.
    Letterbox box(800, 600, width, height);
    PostMouse(SDL_MOUSEBUTTONDOWN, box.X() + box.Width() / 2, box.Y() + box.Height() / 2);
    PostMouse(SDL_MOUSEBUTTONUP, box.X() + box.Width() - 1, box.Y() + box.Height() - 1);
    loop.RunPending();
    EXPECT_EQ(sink.calls, (Calls { "down 400,300", "up 799,599" }));
    std::vector<std::uint8_t> picture(800 * 600 * 4, 0x40);
    EXPECT_TRUE(window->Present(picture.data(), 800 * 4));

    // Alt+Return toggles full screen as F11 does, so here it returns to window mode.
    PostKey(SDLK_RETURN, KMOD_LALT);
    loop.RunPending();
    EXPECT_FALSE(window->IsFullScreen());
}

TEST_F(GameWindowTest, LoopRunsDueTimersAndEndsOnRequest)
{
    int fired = 0;
    timers.SetTimer(50, [&](TimerId) {
        ++fired;
        loop.RequestQuit();
    });
    // Because the timer is already due, Run fires it at once. The timer's RequestQuit then ends
    // Run, so the test cannot hang.
    clock.SetNowMs(50); // already due: Run never waits
    loop.Run();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(loop.QuitRequested());
}

// The hook runs after each dispatch round. RunPending with one queued event makes two rounds, the
// event and then the not yet due timers, giving two "after" entries.
TEST_F(GameWindowTest, AfterDispatchHookRunsOnceNoHandlerIsOnTheStack)
{
    std::vector<std::string> order;
    loop.SetAfterDispatch([&] {
        order.push_back("after");
        if (order.size() >= 2 && order[order.size() - 2] == "timer")
            loop.RequestQuit();
    });
    timers.SetTimer(50, [&](TimerId) { order.push_back("timer"); });
    PostMouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    loop.RunPending(); // the event, then the (not yet due) timers
    EXPECT_EQ(order, (std::vector<std::string> { "after", "after" }));
    EXPECT_EQ(sink.calls, (std::vector<std::string> { "down 5,5" }));

    order.clear();
    clock.SetNowMs(50);
    // In Run, the round that fires the timer is followed by the hook, which sees "timer" just
    // before its own entry and requests quit.
    loop.Run(); // the timer round ends the loop through the hook
    EXPECT_EQ(order, (std::vector<std::string> { "timer", "after" }));
    EXPECT_TRUE(loop.QuitRequested());
    // The hook captures this test's local vector, and the fixture's loop outlives the test body,
    // so the hook is removed here.
    loop.SetAfterDispatch({});
}

TEST_F(GameWindowTest, PlainWindowPathShowsPixelsInMemoryOrderBlueGreenRed)
{
    window.reset();
    // With acceleration off, the window must take the PlainWindow path.
    WindowOpenResult opened = GameWindow::Open({ .caption = "Plain", .accelerated = false }, sink);
    ASSERT_TRUE(opened.window) << opened.error;
    window = std::move(opened.window);
    ASSERT_EQ(window->Path(), PresentPath::PlainWindow);

    // The 16 extra bytes per row check that Present follows the given pitch rather than assuming
    // 800 * 4.
    const int pitch = 800 * 4 + 16; // rows need not be packed
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(pitch) * 600, 0x55);
    auto put = [&](int x, int y, std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
        std::uint8_t* pixel = &picture[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4];
        pixel[0] = blue;
        pixel[1] = green;
        pixel[2] = red;
        pixel[3] = 0; // the fourth byte is not alpha
    };
    // Bytes are stored blue, green, red, so memory 1,2,3 must read back as RGB 3,2,1, and
    // 200,100,50 as 50,100,200.
    put(0, 0, 1, 2, 3);
    put(799, 599, 200, 100, 50);

    // In both modes the picture's corners must land on the shown surface's corners, and its centre
    // must keep the 0x55 fill.
    for (bool fullScreen : { false, true }) {
        SCOPED_TRACE(fullScreen ? "full screen" : "window");
        window->SetFullScreen(fullScreen);
        ASSERT_TRUE(window->Present(picture.data(), pitch));
        SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(window->WindowId()));
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->format->BytesPerPixel, 4);
        auto rgbAt = [&](int x, int y) { return test::WindowSurfaceRgb(window->WindowId(), x, y); };
        EXPECT_EQ(rgbAt(0, 0), (std::vector<int> { 3, 2, 1 }));
        EXPECT_EQ(rgbAt(shown->w - 1, shown->h - 1), (std::vector<int> { 50, 100, 200 }));
        EXPECT_EQ(rgbAt(shown->w / 2, shown->h / 2), (std::vector<int> { 0x55, 0x55, 0x55 }));
    }
}

TEST_F(GameWindowTest, WindowSurfaceShowsOnlyTheChangedPartsUntilTheWindowNeedsAWholeFrame)
{
    window.reset();
    // The Surface renderer must select the WindowSurface path, where Present can copy only the
    // listed rectangles.
    WindowOpenResult opened = GameWindow::Open({ .caption = "Surface", .renderer = Renderer::Surface }, sink);
    ASSERT_TRUE(opened.window) << opened.error;
    window = std::move(opened.window);
    ASSERT_EQ(window->Path(), PresentPath::WindowSurface);
    auto rgbAt = [&](int x, int y) { return test::WindowSurfaceRgb(window->WindowId(), x, y); };

    std::vector<Pixel> picture(800 * 600, MakePixel(0x40, 0x40, 0x40));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.data());
    ASSERT_TRUE(window->Present(bytes, 800 * 4));
    picture[10 * 800 + 10] = MakePixel(250, 0, 0);
    picture[500 * 800 + 500] = MakePixel(0, 0, 250); // changed, but not said to be
    // The Rect order is left, top, right, bottom, with right and bottom exclusive, so this is the
    // single pixel at 10,10.
    const Rect changed[] = { { 10, 10, 11, 11 } };
    ASSERT_TRUE(window->Present(bytes, 800 * 4, changed));
    EXPECT_EQ(rgbAt(10, 10), (std::vector<int> { 250, 0, 0 }));
    EXPECT_EQ(rgbAt(500, 500), (std::vector<int> { 0x40, 0x40, 0x40 })) << "only the changed parts are copied";
    // An empty change list copies nothing, so the pixel at 500,500, changed but never listed,
    // still shows the old grey.
    ASSERT_TRUE(window->Present(bytes, 800 * 4, {}));
    EXPECT_EQ(rgbAt(500, 500), (std::vector<int> { 0x40, 0x40, 0x40 })) << "no change presents nothing";

    // An expose marks the window as needing a whole frame, so the next Present copies everything
    // even with an empty change list.
    PostWindowEvent(SDL_WINDOWEVENT_EXPOSED, window->WindowId());
    loop.RunPending();
    EXPECT_TRUE(window->NeedsRedraw());
    ASSERT_TRUE(window->Present(bytes, 800 * 4, {}));
    EXPECT_EQ(rgbAt(500, 500), (std::vector<int> { 0, 0, 250 })) << "an exposed window is shown whole";
}

TEST_F(GameWindowTest, AResizedWindowScalesThePictureAndMapsThePointerThroughItsBars)
{
    struct Case {
        const char* name;
        ScaleMode scale;
        int width, height;
        int pictureX, pictureY, pictureWidth; // where the picture lands
    };
    // Worked placements: at 1000×600 the height limits scale to 1, so the 800-wide picture sits
    // between two 100-pixel bars. 1200×900 has the picture's ratio and scale 1.5 fills it. In
    // Sharp mode, 1700×1300 takes the largest whole multiple, 2, giving 1600×1200 with 50-pixel
    // bars on every side.
    const Case cases[] = {
        { "smooth, wide", ScaleMode::Smooth, 1000, 600, 100, 0, 800 },
        { "smooth, larger", ScaleMode::Smooth, 1200, 900, 0, 0, 1200 },
        { "sharp, twice with bars", ScaleMode::Sharp, 1700, 1300, 50, 50, 1600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        WindowOpenResult opened
            = GameWindow::Open({ .caption = "Resized", .resizable = true, .scale = c.scale }, sink);
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        ASSERT_EQ(window->Path(), PresentPath::WindowSurface);
        // Resizing queues window events, and RunPending lets the window take in the new size
        // before it is read back.
        SDL_SetWindowSize(SDL_GetWindowFromID(window->WindowId()), c.width, c.height);
        loop.RunPending();
        int width = 0, height = 0;
        window->WindowModeSize(width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);

        std::vector<Pixel> picture(800 * 600, MakePixel(0x40, 0x80, 0xC0));
        ASSERT_TRUE(window->Present(reinterpret_cast<const std::uint8_t*>(picture.data()), 800 * 4, {}));
        auto rgbAt = [&](int x, int y) { return test::WindowSurfaceRgb(window->WindowId(), x, y); };
        EXPECT_EQ(rgbAt(c.pictureX + 1, c.pictureY + 1), (std::vector<int> { 0x40, 0x80, 0xC0 }));
        if (c.pictureX > 0)
            EXPECT_EQ(rgbAt(c.pictureX - 1, c.height / 2), (std::vector<int> { 0, 0, 0 })) << "a bar";

        sink.calls.clear();
        const int scale1000 = c.pictureWidth * 1000 / 800; // target pixels a picture pixel, in thousandths
        // The centre of the scaled picture must map back to 400,300. For the sharp case scale1000
        // is 2000, so the press is at 50 + 800, 50 + 600.
        PostMouse(SDL_MOUSEBUTTONDOWN, c.pictureX + 400 * scale1000 / 1000, c.pictureY + 300 * scale1000 / 1000);
        // This point is one pixel left of the picture and 5 pixels below its bottom, since the
        // picture's height is width * 3 / 4. It must be clamped to the nearest picture pixel,
        // 0,599.
        PostMouse(SDL_MOUSEBUTTONUP, c.pictureX - 1, c.pictureY + c.pictureWidth * 3 / 4 + 5);
        loop.RunPending();
        EXPECT_EQ(sink.calls, (Calls { "down 400,300", "up 0,599" }));
    }
}

// Without a display SDL would pick a driver that shows nothing: the loop
// refuses it unless it is asked for by name, so the game never runs unseen.
TEST(MainLoopWithoutDisplay, RefusesAVideoDriverThatShowsNothing)
{
    // Saves and unsets one environment variable and restores it on destruction. A variable that
    // was unset before stays unset afterwards.
    struct SavedVariable {
        const char* name;
        std::optional<std::string> value;
        explicit SavedVariable(const char* n) : name(n)
        {
            if (const char* v = std::getenv(n))
                value = v;
            ::unsetenv(n);
        }
        ~SavedVariable()
        {
            if (value)
                ::setenv(name, value->c_str(), 1);
        }
    };
    // With no driver named and no X11 or Wayland display, SDL has no display to pick.
    SavedVariable driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    VirtualClock clock;
    TimerService timers(clock);
    MainLoop loop(timers);
    // Either the loop started on a driver that really shows output, which must not be offscreen or
    // dummy, or it failed with a "no display" message.
    if (loop.Ready()) {
        // A console driver (such as KMSDRM) shows the game: that is allowed.
        const std::string current = SDL_GetCurrentVideoDriver();
        EXPECT_NE(current, "offscreen");
        EXPECT_NE(current, "dummy");
    } else {
        EXPECT_NE(loop.Error().find("no display"), std::string::npos) << loop.Error();
    }
}

TEST(GameWindowHeadless, PresentsNothingAndHasNoWindow)
{
    // The headless window has no SDL window behind it: its id is 0, and Present succeeds without
    // showing anything.
    auto window = GameWindow::OpenHeadless();
    EXPECT_EQ(window->Path(), PresentPath::Headless);
    EXPECT_EQ(window->WindowId(), 0u);
    std::vector<std::uint8_t> picture(800 * 600 * 4);
    EXPECT_TRUE(window->Present(picture.data(), 800 * 4));
    EXPECT_FALSE(window->IsFullScreen());
}

} // namespace
} // namespace bc::platform
