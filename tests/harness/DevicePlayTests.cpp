#include "dialogs/controls/DialogForm.h"
#include "dialogs/launch/LaunchSequence.h"
#include "harness/HeadlessHarness.h"
#include "logic/GameInput.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/TimerService.h"
#include "platform/windows/GameWindow.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"
#include "support/TempGameFolder.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

// The demo played without a mouse: from the role model to the paint studio
// with only a game controller's lines, and again with only touches; and the
// activities that need a held button (a stroke on the canvas, a puzzle piece
// carried) played through SDL's own event path by a virtual controller and
// by touches.
namespace bc {
namespace {

// The stick as a child steers it towards a point: centred within the
// tolerance, else pushed further the further the point is.
int StickToward(int distance, int tolerance)
{
    if (std::abs(distance) <= tolerance)
        return 0;
    const double speed = std::min(800.0, std::abs(distance) * 6.0);
    const int value = 8000 + static_cast<int>(std::sqrt(speed / 800.0) * 24767.0);
    return distance < 0 ? -value : value;
}

class DevicePlayTest : public testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }

    void Line(HeadlessHarness& harness, const std::string& text)
    {
        ScriptLine parsed = ParseScriptLine(text, 1);
        ASSERT_TRUE(parsed.command) << text << ": " << parsed.error;
        harness.Run(*parsed.command, "devices");
    }

    // A child with a controller: the stick towards the point, slower as it
    // comes near, then the d-pad for the last pixels.
    void PadTo(HeadlessHarness& harness, int x, int y)
    {
        for (int step = 0; step < 400; ++step) {
            const platform::PicturePoint at = harness.Pointer();
            const int dx = x - at.x, dy = y - at.y;
            if (std::abs(dx) <= 2 && std::abs(dy) <= 2)
                break;
            Line(harness, "pad axis leftx " + std::to_string(StickToward(dx, 2)));
            Line(harness, "pad axis lefty " + std::to_string(StickToward(dy, 2)));
            Line(harness, "wait 20");
        }
        Line(harness, "pad axis leftx 0");
        Line(harness, "pad axis lefty 0");
        for (int step = 0; step < 8 && harness.Pointer() != platform::PicturePoint { x, y }; ++step) {
            const platform::PicturePoint at = harness.Pointer();
            const char* button = at.x < x ? "dpadright" : at.x > x ? "dpadleft" : at.y < y ? "dpaddown" : "dpadup";
            Line(harness, std::string("pad button ") + button + " down");
            Line(harness, std::string("pad button ") + button + " up");
        }
        EXPECT_EQ(harness.Pointer(), (platform::PicturePoint { x, y }));
    }

    void PadPress(HeadlessHarness& harness, int x, int y)
    {
        PadTo(harness, x, y);
        Line(harness, "pad button a down");
        Line(harness, "wait 40");
        Line(harness, "pad button a up");
    }

    void TouchPress(HeadlessHarness& harness, int x, int y)
    {
        Line(harness, "touch down " + std::to_string(x) + " " + std::to_string(y));
        Line(harness, "wait 40");
        Line(harness, "touch up " + std::to_string(x) + " " + std::to_string(y));
    }

    // The launch windows' play and OK buttons, then the hall's door to the studio.
    std::string WalkToStudio(const std::function<void(HeadlessHarness&, int, int)>& press)
    {
        std::ostringstream out, err;
        HeadlessHarness harness({ .gameDir = folder.Root(), .seed = 3, .launch = true }, out, err);
        EXPECT_TRUE(harness.Start());
        Line(harness, "wait 700");
        for (int window = 0; window < 4 && harness.Launch(); ++window) {
            DialogForm* front = harness.Launch()->Windows().Front();
            if (!front)
                break;
            const DialogControl* play = front->Control("Picture1(1)");
            EXPECT_NE(play, nullptr) << front->Name();
            if (!play)
                break;
            const platform::Rect bounds = play->Bounds();
            press(harness, bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2);
            Line(harness, "wait 300");
        }
        EXPECT_EQ(harness.Launch(), nullptr) << "the game started";
        EXPECT_TRUE(harness.GameRunning());
        Line(harness, "wait 1500");
        press(harness, 400, 246); // the intro leads to the hall
        Line(harness, "wait 1000");
        press(harness, 580, 330); // the paint door
        Line(harness, "wait 300");
        Line(harness, "dump -");
        Line(harness, "quit");
        EXPECT_EQ(err.str().find("[harness]"), std::string::npos) << err.str();
        return out.str();
    }

    test::DemoGameFolder folder;
};

TEST_F(DevicePlayTest, FromTheRoleModelToThePaintStudioWithOnlyAController)
{
    const std::string dump = WalkToStudio([this](HeadlessHarness& harness, int x, int y) { PadPress(harness, x, y); });
    EXPECT_EQ(dump.substr(0, dump.find(" previous=")), "layer screen=paintstudio") << dump.substr(0, 200);
}

TEST_F(DevicePlayTest, FromTheRoleModelToThePaintStudioWithOnlyTouches)
{
    const std::string dump = WalkToStudio([this](HeadlessHarness& harness, int x, int y) { TouchPress(harness, x, y); });
    EXPECT_EQ(dump.substr(0, dump.find(" previous=")), "layer screen=paintstudio") << dump.substr(0, 200);
}

// The game's window on SDL's dummy video driver in front of a harness run:
// the harness starts the game and lets game time pass, the window's input
// reaches the game through the main loop as in the windowed game.
class WindowPlayTest : public DevicePlayTest {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void TearDown() override
    {
        window.reset();
        loop.reset();
        running.reset();
        DevicePlayTest::TearDown();
    }

    void Open(const std::string& path)
    {
        running = std::make_unique<HeadlessHarness>(HarnessOptions { .gameDir = folder.Root() }, out, err);
        ASSERT_TRUE(harness().Start());
        for (const std::string& line : SplitLines(path))
            Line(harness(), line);
        loop = std::make_unique<platform::MainLoop>(platform::Timers());
        ASSERT_TRUE(loop->Ready()) << loop->Error();
        platform::WindowOpenResult opened = platform::GameWindow::Open({ .caption = "Device play" }, input);
        ASSERT_TRUE(opened.window) << opened.error;
        window = std::move(opened.window);
        Pass(20);
    }

    static std::vector<std::string> SplitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // Game time passes, the loop handing over input every 10 ms.
    void Pass(int ms)
    {
        for (int done = 0; done < ms; done += 10) {
            loop->RunPending();
            Line(harness(), "wait 10");
        }
        loop->RunPending();
    }

    void StickTo(test::VirtualPad& pad, int x, int y)
    {
        for (int step = 0; step < 300; ++step) {
            const platform::PicturePoint at = window->Pointer();
            if (std::abs(x - at.x) <= 1 && std::abs(y - at.y) <= 1)
                break;
            pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(StickToward(x - at.x, 1)));
            pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(StickToward(y - at.y, 1)));
            Pass(20);
        }
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
        pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
        Pass(10);
        EXPECT_LE(std::abs(window->Pointer().x - x), 1);
        EXPECT_LE(std::abs(window->Pointer().y - y), 1);
    }

    void Finger(Uint32 type, int x, int y)
    {
        SDL_Event event {};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 1;
        event.tfinger.x = static_cast<float>(x + 0.5) / 800.0f;
        event.tfinger.y = static_cast<float>(y + 0.5) / 600.0f;
        event.tfinger.windowID = window->WindowId();
        SDL_PushEvent(&event);
        Pass(20);
    }

    // The red of the picture at a point, from a screenshot of the back buffer.
    platform::Pixel PixelAt(int x, int y)
    {
        const std::string file = (folder.Root() / "shot.bmp").string();
        Line(harness(), "wait 100");
        Line(harness(), "screenshot " + file);
        platform::BitmapResult picture = platform::DecodeBitmap(test::ReadRealFile(file));
        EXPECT_TRUE(picture.Ok()) << picture.error;
        return picture.surface.GetPixel(x, y).value_or(0xDEAD);
    }

    std::string Dump()
    {
        out.str("");
        Line(harness(), "dump -");
        return out.str();
    }

    HeadlessHarness& harness() { return *running; }

    std::ostringstream out, err;
    std::unique_ptr<HeadlessHarness> running;
    std::unique_ptr<platform::MainLoop> loop;
    GameInput input;
    std::unique_ptr<platform::GameWindow> window;
};

constexpr platform::Pixel kRed = platform::MakePixel(255, 0, 0);
// Into the studio, with the big round pen; a dab lands 16 left of and 8 above the pointer.
const std::string kToStudioWithPen = "wait 1500\nclick 400 246\nwait 300\nclick 580 330\nwait 300\nclick 217 558\nmove 150 560\n";
const std::string kToWorkshop = "wait 1500\nclick 400 246\nwait 1500\nclick 372 330\nwait 1500\nmove 150 560\n";

TEST_F(WindowPlayTest, AControllerHoldingAPaintsAStroke)
{
    Open(kToStudioWithPen);
    test::VirtualPad pad;
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    Pass(20);
    StickTo(pad, 300, 100);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Pass(20);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Pass(100);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    Pass(20);
    EXPECT_GT(window->Pointer().x, 350);
    Line(harness(), "move 150 560"); // the pen's cursor out of the way
    EXPECT_EQ(PixelAt(300, 108), kRed) << "the first dab";
    EXPECT_EQ(PixelAt(330, 108), kRed) << "the stroke goes on along the drag";
}

TEST_F(WindowPlayTest, AControllerPressCarriesAPuzzlePiece)
{
    Open(kToWorkshop);
    test::VirtualPad pad;
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    Pass(20);
    EXPECT_NE(Dump().find(" cursor=hand "), std::string::npos);
    StickTo(pad, 60, 354);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Pass(30);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    Pass(30);
    // The piece taken from the shelf goes with the pointer as the cursor.
    EXPECT_NE(Dump().find(" cursor=solidtoliquidpipe "), std::string::npos) << Dump();
}

TEST_F(WindowPlayTest, TouchesPaintAStrokeAndCarryAPiece)
{
    Open(kToStudioWithPen);
    Finger(SDL_FINGERDOWN, 300, 100);
    for (int x = 310; x <= 360; x += 10)
        Finger(SDL_FINGERMOTION, x, 100);
    Finger(SDL_FINGERUP, 360, 100);
    Line(harness(), "move 150 560");
    EXPECT_EQ(PixelAt(300, 108), kRed);
    EXPECT_EQ(PixelAt(330, 108), kRed);

    for (const std::string& line : SplitLines("click 760 464\nwait 300\nclick 372 330\nwait 1500\nmove 150 560"))
        Line(harness(), line);
    Finger(SDL_FINGERDOWN, 60, 354);
    Finger(SDL_FINGERUP, 60, 354);
    EXPECT_NE(Dump().find(" cursor=solidtoliquidpipe "), std::string::npos) << Dump();
}

} // namespace
} // namespace bc
