#include "harness/HeadlessHarness.h"

#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PngFile.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"
#include "support/GameFolderFixture.h"
#include "support/LogicTestGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace bc {
namespace {

// A harness run on a game folder of the given kind.
template <typename Folder>
class HarnessTest : public testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }

    int Run(const std::string& script)
    {
        HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
        return harness.RunScript(script, "test.txt");
    }
    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }

    Folder folder;
    std::ostringstream out;
    std::ostringstream err;
};

using HeadlessHarnessTest = HarnessTest<test::EmptyGameFolder>;
// The bundled game, played through the harness.
using DemoHarnessTest = HarnessTest<test::DemoGameFolder>;

TEST_F(HeadlessHarnessTest, ScriptWithoutQuitEndsAsAKilledGame)
{
    EXPECT_EQ(Run("move 10 10\nwait 120\ndump -\n"), kHarnessOk);
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(folder.Read("general.txt"), "");
    EXPECT_EQ(Out().rfind("layer screen=", 0), 0u) << Out();
    // The game is gone from the process all the same.
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
}

TEST_F(HeadlessHarnessTest, QuitShutsTheGameDownInOrder)
{
    EXPECT_EQ(Run("key esc\ndump -\nquit\n"), kHarnessOk) << Err();
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_NE(Out().find("exitdialog=1"), std::string::npos) << Out();
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
    EXPECT_EQ(Err(), "");
}

TEST_F(HeadlessHarnessTest, SaveWritesTheSavedGameAndHelpFlagsAndTheGameGoesOn)
{
    EXPECT_EQ(Run("save\ndump -\n"), kHarnessOk) << Err();
    EXPECT_EQ(folder.Read("userdata.txt"), "begin\r\nend\r\n");
    EXPECT_EQ(folder.Read("HelpSys.txt"), "False\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n");
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(Out().rfind("layer screen=", 0), 0u) << Out();
}

TEST_F(HeadlessHarnessTest, GameThatShutsItselfDownEndsTheRun)
{
    EXPECT_EQ(Run("send exitgame\ndump -\n"), kHarnessOk);
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_EQ(Out(), "");
    EXPECT_NE(Err().find("test.txt:1: the game shut down"), std::string::npos) << Err();

    // A recorded session that the game ended closes with a quit that has nothing left to do.
    err.str("");
    EXPECT_EQ(Run("send exitgame\nquit\n"), kHarnessOk);
    EXPECT_EQ(Err(), "");
}

TEST_F(HeadlessHarnessTest, ShutDownAskedForByATimerWaitsForTheTimerToReturn)
{
    HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
    ASSERT_TRUE(harness.Start());
    bool torn = false;
    platform::SetTimer(70, [&](platform::TimerId) {
        g_ptrGameLogicLayer->Send("exitgame");
        torn = g_ptrGameLogicLayer == nullptr;
    });
    ScriptCommand wait;
    wait.verb = ScriptVerb::Wait;
    wait.ms = 1000;
    EXPECT_EQ(harness.Run(wait, "t"), HeadlessHarness::Step::Ended);
    EXPECT_FALSE(torn);
    EXPECT_EQ(harness.Clock().NowMs(), 70u);
    EXPECT_FALSE(harness.GameRunning());
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
}

// "Yes" on the exit question stands over the lift door of the hall: the game
// ends with that click, and the lift is neither entered nor saved.
TEST_F(DemoHarnessTest, YesOverTheLiftDoorEndsTheGameBeforeTheLiftIsEntered)
{
    EXPECT_EQ(Run("wait 1500\nclick 400 246\nwait 1000\nkey esc\nwait 100\nclick 280 330\ndump -\n"), kHarnessOk) << Err();
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    const std::string saved = folder.Read("userdata.txt");
    EXPECT_NE(saved.find("\r\nfloor1hall1\r\n"), std::string::npos) << saved;
    // The lift's floor menu would be in the lift screen's record.
    EXPECT_EQ(saved.find("floormenu"), std::string::npos) << saved;
    EXPECT_EQ(folder.Read("HelpSys.txt"), "True\r\nFalse\r\nFalse\r\nFalse\r\nFalse\r\n");
}

// A door clicked at any moment after the hall appears, between frames or on
// one, on an animation tick, while the doctor gives the first-visit help and
// just after the pointer lit the door, leads on: no click is lost to a screen
// just entered.
TEST_F(DemoHarnessTest, TheFirstClickOnADoorLeadsOnWhateverTheMomentAfterTheHallAppears)
{
    for (int moment : { 0, 1, 49, 50, 51, 99, 100, 101, 175, 1000 }) {
        SCOPED_TRACE(moment);
        out.str("");
        std::filesystem::remove(folder.Root() / "HelpSys.txt");
        EXPECT_EQ(Run("wait 1500\nclick 400 246\nwait " + std::to_string(moment)
                      + "\nmove 476 330\nclick 476 330\nwait 100\ndump -\n"),
            kHarnessOk)
            << Err();
        EXPECT_EQ(Out().substr(0, Out().find('\n')),
            "layer screen=gamesroom previous=floor1hall1 tools=on cursor=hand exitdialog=0 pointer=476,330");
    }
}

// Teddy's room, let go by a sub-game and shown again, stays whole while the
// screens looked at from it fill the cache.
TEST_F(DemoHarnessTest, TheRoomOnShowKeepsItsObjectsWhileTheCacheFills)
{
    EXPECT_EQ(Run("send cs_floor1hall1\nsend cs_floor1doorroom1\nsend subgame_floor1emptyroom1\nsend screenprevious\n"
                  "send toscreen_elevator_nothing\nsend toscreen_reminderscreen1_nothing\ndump -\n"),
        kHarnessOk)
        << Err();
    const std::string dump = Out();
    const std::size_t screen = dump.find("\nscreen\nfloor1doorroom1 type=hall state=default ");
    ASSERT_NE(screen, std::string::npos) << dump;
    const std::size_t lineStart = screen + std::string("\nscreen\n").size();
    const std::string line = dump.substr(lineStart, dump.find('\n', lineStart) - lineStart);
    EXPECT_NE(line.find(" on=1 "), std::string::npos) << line;
    EXPECT_EQ(line.find("frames=-"), std::string::npos) << line;
    const std::string tree = dump.substr(lineStart, dump.find("\ntools\n") - lineStart);
    EXPECT_NE(tree.find("\n  teddy type=patient "), std::string::npos) << tree;
}

TEST_F(HeadlessHarnessTest, BadLineStopsBeforeAnythingRuns)
{
    EXPECT_EQ(Run("wait 10\n\nfly 1 2\nquit\n"), kHarnessBadScript);
    EXPECT_NE(Err().find("[harness] test.txt:3: unknown command 'fly'"), std::string::npos) << Err();
    EXPECT_EQ(folder.Read("GameRunning.txt"), "<missing>");
}

TEST_F(HeadlessHarnessTest, ScreenshotAndDumpFiles)
{
    const std::filesystem::path shot = folder.Root() / "out" / "shot.bmp";
    const std::filesystem::path dump = folder.Root() / "out" / "dump.txt";
    std::filesystem::create_directories(shot.parent_path());
    EXPECT_EQ(Run("wait 100\nscreenshot " + shot.string() + "\ndump " + dump.string() + "\nquit\n"), kHarnessOk) << Err();
    platform::BitmapResult picture = platform::DecodeBitmap(folder.Read("out/shot.bmp"));
    ASSERT_TRUE(picture.Ok()) << picture.error;
    EXPECT_EQ(picture.surface.Width(), 800);
    EXPECT_EQ(picture.surface.Height(), 600);
    EXPECT_EQ(folder.Read("out/dump.txt").rfind("layer screen=", 0), 0u);

    // A name ending in ".png", in any case, gets the same picture as a PNG file.
    const std::filesystem::path png = folder.Root() / "out" / "shot.PNG";
    EXPECT_EQ(Run("wait 100\nscreenshot " + png.string() + "\nquit\n"), kHarnessOk) << Err();
    std::optional<std::string> expected = platform::EncodePng(picture.surface);
    ASSERT_TRUE(expected);
    EXPECT_EQ(folder.Read("out/shot.PNG"), *expected);
}

TEST_F(HeadlessHarnessTest, UnwritableFileFailsTheRun)
{
    EXPECT_EQ(Run("screenshot " + (folder.Root() / "no" / "such" / "dir" / "x.bmp").string() + "\nquit\n"),
        kHarnessFailed);
    EXPECT_NE(Err().find("test.txt:1: cannot write"), std::string::npos) << Err();
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
}

TEST_F(HeadlessHarnessTest, MissingGameFolderFails)
{
    HeadlessHarness harness({ .gameDir = folder.Root() / "missing" }, out, err);
    EXPECT_EQ(harness.RunScript("quit\n", "t"), kHarnessFailed);
    EXPECT_NE(Err().find("cannot use the game folder"), std::string::npos);
}

TEST_F(HeadlessHarnessTest, StreamRunsLinesUntilQuitOrTheEnd)
{
    {
        std::istringstream in("focus off\nkey esc\nquit\ndump -\n");
        HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
        EXPECT_EQ(harness.RunStream(in, "-"), kHarnessOk);
        EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
        EXPECT_EQ(Out(), ""); // nothing after quit
    }
    {
        std::istringstream in("dump -\n");
        HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
        EXPECT_EQ(harness.RunStream(in, "-"), kHarnessOk);
        EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
        EXPECT_NE(Out(), "");
    }
    {
        std::istringstream in("wait 10\nwiat 10\nquit\n");
        HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
        EXPECT_EQ(harness.RunStream(in, "-"), kHarnessBadScript);
        EXPECT_NE(Err().find("-:2:"), std::string::npos) << Err();
        EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    }
}

TEST_F(HeadlessHarnessTest, SafeModeRunsEasyAndKeepsThePlayersDifficulty)
{
    const std::string script = "Info/GlobalReferences/scripts/PigHomeBlinkerpatientillnessstate";
    folder.Write(script + ".txt", "active");
    folder.Write(script + "safemode.txt", "easy");
    folder.Write(script + "normalmode.txt", "normal");
    folder.Write("GameMode.txt", "Safe\r\n");
    folder.Write("DifficultyLevel.txt", "Hard\r\n");
    folder.Write("GameRunning.txt", "On\r\n");

    HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
    ASSERT_TRUE(harness.Start());
    EXPECT_EQ(g_strDifficulty, "Easy");
    EXPECT_FALSE(g_bNotEasy);
    EXPECT_EQ(folder.Read(script + ".txt"), "easy");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(folder.Read("GameMode.txt"), "Safe\r\n");
}

// A 16-bit display shows each picture as 5-6-5 colours: colours near the
// transparent grey (red and blue 200 to 207, green 200 to 203) become it and
// are not drawn, the others lose their low bits. The screenshot shows the
// picture as the display did.
TEST_F(HeadlessHarnessTest, SixteenBitDisplayShowsThePicturesAsFiveSixFiveColours)
{
    using platform::MakePixel;
    struct Shown {
        platform::Pixel picture; // a pixel of the picture file
        platform::Pixel at32;    // what the screenshot shows at 32 and at 16 bits
        platform::Pixel at16;
    };
    const platform::Pixel background32 = MakePixel(40, 80, 120);
    const platform::Pixel background16 = MakePixel(41, 81, 123);
    const Shown pixels[] = {
        { MakePixel(204, 201, 206), MakePixel(204, 201, 206), background16 },
        { MakePixel(207, 203, 207), MakePixel(207, 203, 207), background16 },
        { MakePixel(200, 200, 200), background32, background16 },
        { MakePixel(200, 204, 200), MakePixel(200, 204, 200), MakePixel(206, 207, 206) },
        { MakePixel(199, 200, 208), MakePixel(199, 200, 208), MakePixel(198, 203, 214) },
        { MakePixel(13, 130, 250), MakePixel(13, 130, 250), MakePixel(8, 130, 255) },
    };
    test::TestGameBuilder game(folder);
    const std::string spot = game.Object("spot", { .type = "button", .pictureWidth = 6, .pictureHeight = 1 });
    game.Screen("introscreen",
        { .type = "hall", .children = { spot }, .pictureWidth = 800, .pictureHeight = 600, .colour = background32 });
    game.Write();
    platform::Surface picture(static_cast<int>(std::size(pixels)), 1);
    for (int x = 0; x < picture.Width(); ++x)
        picture.SetPixel(x, 0, pixels[x].picture);
    folder.Write("Info/Objects/spot/picture.bmp", platform::EncodeBitmap24(picture));

    for (const char* depth : { "32", "16" }) {
        SCOPED_TRACE(depth);
        folder.Write("GraphicsMode.txt", std::string(depth) + "\r\n");
        const std::filesystem::path shot = folder.Root() / (std::string("shot") + depth + ".bmp");
        ASSERT_EQ(Run("wait 100\nscreenshot " + shot.string() + "\nquit\n"), kHarnessOk) << Err();
        platform::BitmapResult screen = platform::DecodeBitmap(folder.Read(shot.filename().string()));
        ASSERT_TRUE(screen.Ok()) << screen.error;
        const bool sixteen = std::string(depth) == "16";
        for (int x = 0; x < picture.Width(); ++x)
            EXPECT_EQ(screen.surface.GetPixel(x, 0), sixteen ? pixels[x].at16 : pixels[x].at32) << "x " << x;
        EXPECT_EQ(screen.surface.GetPixel(400, 300), sixteen ? background16 : background32);
    }
}

} // namespace
} // namespace bc
