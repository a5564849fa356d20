/*
 * Checks that GameInput turns window events into changes of the shared game globals. With no logic
 * layer, only focus changes and button releases have an effect. With a layer, a press also sets
 * the button flag, escape opens the exit dialog, and a close request only asks for shut-down.
 */
#include "app/GameInput.h"

#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "shell/GameTimers.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class GameInputTest : public testing::Test {
protected:
    // Each test starts with the button up and the app active, since both are globals that other
    // tests also touch.
    void SetUp() override
    {
        g_bMouseDown = false;
        g_bAppActive = true;
    }
    void TearDown() override
    {
        // The game is discarded before the flags are reset, so a layer created by one test never
        // carries into the next.
        DiscardGame();
        g_bMouseDown = false;
        g_bAppActive = true;
    }

    GameInput input;
};

TEST_F(GameInputTest, WithoutALayerOnlyTheFocusAndTheButtonUpCount)
{
    ASSERT_EQ(g_ptrGameLogicLayer, nullptr);
    input.OnMouseDown(5, 5);
    EXPECT_FALSE(g_bMouseDown);
    input.OnMouseMove(6, 6);
    input.OnEscape();
    input.OnFocusChanged(false);
    EXPECT_FALSE(g_bAppActive);
    input.OnFocusChanged(true);
    EXPECT_TRUE(g_bAppActive);
    // The flag is set by hand to show that a release clears it even when no layer exists.
    g_bMouseDown = true;
    input.OnMouseUp(0, 0);
    EXPECT_FALSE(g_bMouseDown);
}

TEST_F(GameInputTest, ButtonEscapeAndCloseReachTheGame)
{
    g_ptrGameLogicLayer = std::make_shared<GameLogicLayer>();
    input.OnMouseDown(5, 5);
    EXPECT_TRUE(g_bMouseDown);
    input.OnMouseMove(8, 9);
    EXPECT_TRUE(g_bMouseDown);
    input.OnMouseUp(8, 9);
    EXPECT_FALSE(g_bMouseDown);

    EXPECT_FALSE(g_ptrGameLogicLayer->ExitDialog());
    input.OnEscape();
    EXPECT_TRUE(g_ptrGameLogicLayer->ExitDialog());

    input.OnFocusChanged(false);
    EXPECT_FALSE(g_bAppActive);
    input.OnFocusChanged(true);
    EXPECT_TRUE(g_bAppActive);

    EXPECT_FALSE(ShutDownRequested());
    input.OnCloseRequested();
    EXPECT_TRUE(ShutDownRequested());
    // Asking is all the window does: the loop runs the shut-down.
    EXPECT_NE(g_ptrGameLogicLayer, nullptr);
}

} // namespace
} // namespace bc
