#include "arcade/PlayAreaObject_Bkr.h"
#include "arcade/PlayAreaObject_Bob.h"
#include "harness/HeadlessHarness.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <sstream>

// The demo's games room played through the headless harness: each game is
// reached from the hall, started with its Start button and ended, and the
// games room's patient hears how it went.
namespace bc {
namespace {

class ArcadeDemoTest : public testing::Test {
protected:
    ArcadeDemoTest()
    {
        ResetGameGlobals();
        EXPECT_TRUE(harness.Start()) << err.str();
    }
    ~ArcadeDemoTest() override
    {
        harness.Abandon();
        ResetGameGlobals();
    }

    void Run(const std::string& lines)
    {
        const ParsedScript script = ParseScript(lines);
        ASSERT_TRUE(script.Ok()) << script.error;
        for (const ScriptCommand& command : script.commands)
            ASSERT_EQ(harness.Run(command, "test"), HeadlessHarness::Step::Continue) << err.str();
    }
    std::string Screen() const { return g_ptrGameLogicLayer->CurrentScreen()->ObjectName(); }
    template <typename Kind>
    std::shared_ptr<Kind> Area(const char* name) const
    {
        GameObjectPtr* area = g_ptrGameLogicLayer->CurrentScreen()->Children().Find(name);
        return area ? std::dynamic_pointer_cast<Kind>(*area) : nullptr;
    }
    std::string BunnyState() const
    {
        GameObjectPtr* bunny = g_ptrGameLogicLayer->CurrentScreen()->Children().Find("bunny");
        return bunny ? (*bunny)->CurrentState() : "-";
    }
    // The dump of the game now.
    std::string Dump()
    {
        out.str("");
        Run("dump -\n");
        return out.str();
    }
    // From the intro to the games room, then into the game of the cabinet at (x, 300).
    void EnterGame(int cabinetX, const char* screen)
    {
        Run("wait 1500\nclick 400 246\nwait 1000\nclick 476 330\nwait 1000\n");
        ASSERT_EQ(Screen(), "gamesroom");
        Run("click " + std::to_string(cabinetX) + " 300\nwait 500\n");
        ASSERT_EQ(Screen(), screen);
    }

    test::DemoGameFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHarness harness { { .gameDir = folder.Root(), .seed = 4 }, out, err };
};

TEST_F(ArcadeDemoTest, ZappingEveryGermWinsTheBobblerAndBunnyCheers)
{
    EnterGame(350, "bobblergame");
    auto area = Area<PlayAreaObject_Bob>("bobblerarea");
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->Stopped());
    Run("click 750 32\nwait 10\n");
    ASSERT_FALSE(area->Stopped()) << "Start starts the game";
    EXPECT_FALSE(g_ptrGameLogicLayer->CurrentScreen()->Children().Find("Play1")->get()->Visible());

    // Time stands still between clicks: each germ is clicked where it is,
    // in the middle of a corner of it that no pink cell covers.
    for (int round = 0; round < 3 && Screen() == "bobblergame"; ++round) {
        for (const auto& cell : std::vector(area->AreaCells())) {
            if (cell->ObjectType() != "bad" || cell->CurrentState() != "default" || !cell->Visible())
                continue;
            bool clicked = false;
            for (int dx : { 20, 44, 32 }) {
                for (int dy : { 20, 44, 32 }) {
                    const int x = cell->xpos() + dx;
                    const int y = cell->ypos() + dy;
                    bool good = false;
                    for (const auto& other : area->AreaCells())
                        good = good || (other->ObjectType() == "good" && other->Visible() && other->AreWeOnTheObject(x, y));
                    if (!good && x > 0 && x < 800 && y > 0 && y < 600 && !clicked) {
                        Run("click " + std::to_string(x) + " " + std::to_string(y) + "\n");
                        clicked = true;
                    }
                }
            }
        }
        Run("wait 75\n");
    }
    EXPECT_EQ(Screen(), "gamesroom") << "the game is won on the tick after the last germ is zapped";
    EXPECT_EQ(BunnyState(), "cheer");
}

TEST_F(ArcadeDemoTest, TheBreakerPausesAfterALostBallAndTheThirdLosesIt)
{
    EnterGame(495, "breakergame");
    auto area = Area<PlayAreaObject_Bkr>("breakerarea");
    ASSERT_TRUE(area);
    const std::string before = Dump();
    EXPECT_NE(before.find("breakerarea type=playareablinker state=default x=0 y=0 w=800 h=600 visible=1 on=1 anim=- "
                          "frames=- lives=3 stopped=1 phase=1 selection=- ticking=1"),
        std::string::npos)
        << before;
    EXPECT_NE(before.find("    shot1 type=shot state=default x=300 y=300"), std::string::npos);

    // The paddle waits at the far left: every ball is lost.
    Run("move 1 580\nclick 750 32\n");
    for (int lost = 1; lost <= 2; ++lost) {
        Run("wait 2000\n");
        ASSERT_EQ(area->Phase(), 2) << lost;
        ASSERT_EQ(area->Lives(), 3 - lost);
        Run("click 750 84\nmove 1 580\n"); // Again
        ASSERT_EQ(area->Phase(), 1);
    }
    Run("wait 2000\n");
    EXPECT_EQ(Screen(), "gamesroom");
    EXPECT_EQ(BunnyState(), "sigh");
}

TEST_F(ArcadeDemoTest, TheShooterFiresWhereThePointerIsAndBackLeavesTheGame)
{
    EnterGame(205, "shootergame");
    Run("click 750 32\nwait 600\nmove 250 400\nwait 120\nclick 250 400\nwait 60\n");
    const std::string dump = Dump();
    EXPECT_NE(dump.find(" lives=2 stopped=0 phase=- selection=- ticking=1 formation="), std::string::npos) << dump;
    EXPECT_NE(dump.find("cell111 type=cell1 state=default x=250 y=535"), std::string::npos) << dump;
    // The shot fired from the cannon's row, after the tick that moved it there (an enemy may have taken shot1).
    EXPECT_NE(dump.find(" type=shot state=default x=250 y=535 w=10 h=18 visible=1"), std::string::npos) << dump;
    Run("click 50 32\nwait 500\n");
    EXPECT_EQ(Screen(), "gamesroom");
    EXPECT_EQ(BunnyState(), "default");
}

} // namespace
} // namespace bc
