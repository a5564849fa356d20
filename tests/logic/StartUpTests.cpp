#include "logic/StartUp.h"

#include "logic/GameLogicLayer.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameTimers.h"
#include "support/LogicTestGame.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class StartUpTest : public test::LogicTestBase {
protected:
    void SetUp() override
    {
        LogicTestBase::SetUp();
        AddBasicGame();
        game.Write();
    }
    void TearDown() override
    {
        if (g_ptrGameLogicLayer)
            ShutDown();
        LogicTestBase::TearDown();
    }
};

TEST_F(StartUpTest, StartUpBringsTheGameUpAndShutDownTakesItDownSavingTheGame)
{
    StartUp(0);
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    ASSERT_TRUE(g_ptrGameLogicLayer);
    ASSERT_TRUE(g_ptrGameLogicLayer->CurrentScreen());
    EXPECT_EQ(g_ptrGameLogicLayer->CurrentScreen()->ObjectName(), "introscreen");
    GameObjectPtr hand = GetGlobalObject("handcursor");
    ASSERT_TRUE(hand);
    EXPECT_EQ(g_ptrGameLogicLayer->Cursor(), hand);
    EXPECT_FALSE(ShutDownRequested());
    Advance(100);
    EXPECT_EQ(g_ptrGameLogicLayer->FrameCount(), 2);

    ShutDown();
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_NE(folder.Read("userdata.txt"), "<missing>");
    EXPECT_NE(folder.Read("HelpSys.txt"), "<missing>");
    EXPECT_FALSE(g_ptrGameLogicLayer);
    EXPECT_FALSE(g_cGlobalObjects);
    EXPECT_FALSE(hand->ObjectOn());
    EXPECT_EQ(timers.LiveCount(), 0u) << "no timer outlives the game";
}

TEST_F(StartUpTest, ExitGameIsARequestThatTheAppCarriesOutAfterTheHandler)
{
    StartUp(0);
    g_ptrGameLogicLayer->Send("exitgame");
    EXPECT_TRUE(ShutDownRequested());
    EXPECT_TRUE(g_ptrGameLogicLayer) << "nothing is torn down inside the handler";
    ShutDown();
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    // A new start forgets the old request.
    StartUp(0);
    EXPECT_FALSE(ShutDownRequested());
}

} // namespace
} // namespace bc
