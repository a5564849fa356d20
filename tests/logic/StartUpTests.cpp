/*
 * Tests game start-up and shut-down against an empty game folder, a virtual clock and a timer
 * service. SetUp resets the globals and installs the clock and timers before any StartUp; TearDown
 * discards any game left running and uninstalls them in reverse order. ReleaseProbe is placed
 * among the global objects to record the state it sees when shut-down releases it. The tests check
 * the run flag file, the globals StartUp fills and ShutDown clears, and that a shut-down requested
 * from a timer stops the other timers.
 */
#include "logic/StartUp.h"

#include "logic/GameLogicLayer.h"
#include "platform/runtime/TimerService.h"
#include "render/Display.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "support/GameFolderFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class StartUpTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        platform::SetGameClock(&clock);
        platform::SetTimers(&timers);
        // Null leaves the game with no display window.
        AttachDisplayWindow(nullptr);
    }
    void TearDown() override
    {
        // Clears a game a test left running before the timers and clock are removed.
        DiscardGame();
        platform::SetTimers(nullptr);
        platform::SetGameClock(nullptr);
        ResetGameGlobals();
    }

    test::EmptyGameFolder folder;
    platform::VirtualClock clock;
    platform::TimerService timers { clock };
};

// Records how the shut-down releases a global object.
class ReleaseProbe : public GameObject {
public:
    void Release(bool finalRelease) override
    {
        // At the moment of release, records whether it was final, whether g_bReleasing was set,
        // and whether probe could still be found among the globals.
        releases.push_back({ finalRelease, g_bReleasing, GlobalObjectExists("probe") });
        GameObject::Release(finalRelease);
    }
    struct Call {
        bool finalRelease;
        bool releasing;
        bool stillFound;
    };
    std::vector<Call> releases;
};

TEST_F(StartUpTest, StartUpBringsTheGameUpAndShutDownTakesItDown)
{
    folder.Write("general.txt", "old log");
    g_strDifficulty = "easy";
    g_bAppActive = false;
    StartUp(1);
    // StartUp writes the run flag On and empties the old general log; with difficulty easy,
    // g_bNotEasy stays false.
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(folder.Read("general.txt"), "");
    EXPECT_FALSE(g_bNotEasy);
    EXPECT_TRUE(g_bAppActive);
    EXPECT_TRUE(g_bDirectDraw);
    ASSERT_TRUE(g_ptrGameLogicLayer);
    ASSERT_TRUE(g_cGlobalObjects);
    EXPECT_TRUE(g_cGlobalPictures && g_cGlobalSoundStates && g_cGlobalScriptStates);
    EXPECT_EQ(g_ptrGlobalCanvas, nullptr);

    auto probe = std::make_shared<ReleaseProbe>();
    probe->ObjectName("probe");
    g_cGlobalObjects->Add(probe, "probe");
    // A live one-second timer that ShutDown must cancel.
    platform::SetTimer(1000, [](platform::TimerId) { });

    // Only a weak pointer is kept, so expired afterwards shows nothing else still owns the layer.
    std::weak_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer;
    ShutDown();
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
    EXPECT_TRUE(layer.expired());
    EXPECT_EQ(g_cGlobalObjects, nullptr);
    EXPECT_EQ(g_cGlobalSoundStates, nullptr);
    EXPECT_EQ(timers.LiveCount(), 0u);
    EXPECT_FALSE(g_bReleasing);
    ASSERT_EQ(probe->releases.size(), 1u);
    EXPECT_TRUE(probe->releases[0].finalRelease);
    EXPECT_TRUE(probe->releases[0].releasing);
    // Released once, finally, while g_bReleasing was set and after it had left the global objects.
    EXPECT_FALSE(probe->releases[0].stillFound);
}

TEST_F(StartUpTest, DifficultyChoosesTheScriptSet)
{
    const std::string script = "Info/GlobalReferences/scripts/TigerBaseShooterpatientillnessstate";
    folder.Write(script + ".txt", "active");
    folder.Write(script + "safemode.txt", "easy");
    folder.Write(script + "normalmode.txt", "normal");
    // Each pair is a difficulty and the variant StartUp copies over the base script; case is
    // ignored, and Hard picks normal as well.
    const std::pair<const char*, const char*> cases[] = { { "Hard", "normal" }, { "EASY", "easy" }, { "normal", "normal" } };
    for (const auto& [difficulty, variant] : cases) {
        g_strDifficulty = difficulty;
        StartUp(1);
        EXPECT_EQ(folder.Read(script + ".txt"), variant) << difficulty;
        EXPECT_EQ(g_bNotEasy, std::string(variant) == "normal") << difficulty;
        ShutDown();
    }
}

TEST_F(StartUpTest, ShutDownRequestedInsideATimerStopsTheOtherTimers)
{
    StartUp(1);
    bool laterTimerFired = false;
    platform::SetTimer(30, [](platform::TimerId) { RequestShutDown(); });
    platform::SetTimer(30, [&](platform::TimerId) { laterTimerFired = true; });
    // Both timers are due at 30 ms; the first requests shut-down, the second never runs, and the
    // clock stops at 30 even though 100 ms were asked for.
    timers.AdvanceMs(clock, 100);
    EXPECT_TRUE(ShutDownRequested());
    EXPECT_FALSE(laterTimerFired);
    EXPECT_EQ(clock.NowMs(), 30u);
    // Nothing is torn down until the loop runs the shut-down.
    EXPECT_TRUE(g_ptrGameLogicLayer);
    ShutDown();
    // ShutDown also clears the request.
    EXPECT_FALSE(ShutDownRequested());
}

TEST_F(StartUpTest, DiscardedGameLeavesTheRunFlagOn)
{
    StartUp(1);
    DiscardGame();
    // Unlike ShutDown, DiscardGame leaves GameRunning.txt saying On while still freeing the layer,
    // the global objects and every timer.
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
    EXPECT_EQ(g_cGlobalObjects, nullptr);
    EXPECT_EQ(timers.LiveCount(), 0u);
}

} // namespace
} // namespace bc
