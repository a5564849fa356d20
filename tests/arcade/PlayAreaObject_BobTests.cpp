/*
 * Tests the bobbler play area and its drifting cells. They cover the mapping from cell number to
 * data file, the thirty cells TurnOn makes, how a cell steps and turns at the 800 by 600 field's
 * edges, and what clicks on good and bad cells cost. They also cover when a tick ends the game.
 * BobblerTest seeds the random source and writes the bobbler files. ClickOnly lets one click land
 * on a single chosen cell, so each click's effect can be counted.
 */
#include "arcade/CellObject_Bobbler.h"
#include "arcade/PlayAreaObject_Bob.h"
#include "platform/runtime/Random.h"
#include "support/ArcadeFixture.h"

#include <gtest/gtest.h>

// The bobbler: its thirty cells and the ones that penalties let out, the
// cells' drift and bounce, zapping, lives that are never given back.
namespace bc {
namespace {

class BobblerTest : public test::ArcadeTest {
protected:
    BobblerTest()
    {
        platform::SeedRandom(5);
        WriteBobblerFiles();
    }

    std::shared_ptr<PlayAreaObject_Bob> TurnOnBobbler()
    {
        return TurnOnArea<PlayAreaObject_Bob>(WritePlayArea("playareabobbler"));
    }

    // Puts every cell out of the way, and the given one at (100, 100), and clicks there.
    static void ClickOnly(PlayAreaObject_Bob& area, CellKind& cell)
    {
        for (const auto& other : area.AreaCells())
            other->MoveTo(700, 500);
        cell.MoveTo(100, 100);
        area.UpdateGameObject(110, 110, "handmouseclick");
    }
};

TEST_F(BobblerTest, EachCellNumberHasItsDataFile)
{
    struct Case {
        std::vector<int> numbers;
        bool firstCells;
        const char* file;
    };
    // firstCells is true for the first thirty cells, where odd numbers get gooddata. For later,
    // spawned cells the table maps most numbers to cell6data, with 36 going to cell1data and 40 to
    // cell2data.
    const Case cases[] = {
        { { 1, 3, 5, 29 }, true, "\\gooddata.txt" },
        { { 12, 24, 36 }, true, "\\cell1data.txt" },
        { { 10, 20, 30, 40 }, true, "\\cell2data.txt" },
        { { 8, 16, 32 }, true, "\\cell3data.txt" },
        { { 6, 18, 42 }, true, "\\cell4data.txt" },
        { { 4, 28 }, true, "\\cell5data.txt" },
        { { 2, 14, 22, 26 }, true, "\\cell6data.txt" },
        { { 31, 33, 35, 37, 39, 41, 34, 38 }, false, "\\cell6data.txt" },
        { { 36 }, false, "\\cell1data.txt" },
        { { 40 }, false, "\\cell2data.txt" },
    };
    for (const Case& c : cases)
        for (int number : c.numbers)
            EXPECT_EQ(PlayAreaObject_Bob::CellFileName(number, c.firstCells), c.file) << number;
}

TEST_F(BobblerTest, ThirtyCellsStandStillUntilTheGameStarts)
{
    auto area = TurnOnBobbler();
    ASSERT_TRUE(area);
    ASSERT_EQ(area->AreaCells().size(), 30u);
    // CellsMade counts every cell made so far; penalties raise it later.
    EXPECT_EQ(area->CellsMade(), 30);
    for (int i = 1; i <= 30; ++i) {
        const CellKind& cell = *area->AreaCells()[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(cell.ObjectName(), "cell" + std::to_string(i));
        // Odd-numbered cells are of type good and even-numbered cells are bad.
        EXPECT_EQ(cell.ObjectType(), i % 2 ? "good" : "bad");
        EXPECT_TRUE(cell.Visible());
        EXPECT_TRUE(cell.ObjectOn());
        EXPECT_EQ(cell.CurrentState(), "default");
        EXPECT_EQ(cell.width(), 40);
        EXPECT_TRUE(cell.xpos() >= 0 && cell.xpos() <= 800 && cell.ypos() >= 0 && cell.ypos() <= 600);
    }
    EXPECT_EQ(Problems(), "");
}

TEST_F(BobblerTest, CellsDriftUntilAnEdgeThenCrossAtTenAndEight)
{
    struct Case {
        int x, y;
        int dx, dy; // the step of the next update
    };
    // A 40 x 40 cell with the velocity it was made with (h, v) unless an edge says otherwise.
    auto cell = std::make_shared<CellObject_Bobbler>();
    std::int16_t width = 300;
    std::int16_t height = 300;
    // As in the shared cell test, the width variable becomes the cell's own 40.
    cell->LoadObject("good", "cell1", "\\Info\\games\\gooddata.txt", 1, parent, width, height, "nothing", "unused", 0);
    const int h = cell->HorizontalVelocity();
    const int v = cell->VerticalVelocity();
    EXPECT_TRUE(h >= -4 && h <= 4 && v >= -5 && v <= 5);
    // The same cell is updated in order, so each case inherits the velocity the previous one left.
    // At x 0 or less it steps right by 10, and at x 760 (its right edge at 800) it steps left by
    // 10. Top and bottom set 8, and (400, 300) keeps the -8 that the bottom edge just gave.
    const Case cases[] = {
        { 0, 300, 10, v }, // at x 0: right at 10, whatever it did before
        { -30, 300, 10, v },
        { 760, 300, -10, v }, // its right edge at 800
        { 400, 0, -10, 8 }, // keeps the direction an edge gave it
        { 400, 560, -10, -8 },
        { 400, 300, -10, -8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        cell->MoveTo(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
        cell->Update();
        EXPECT_EQ(cell->xpos(), c.x + c.dx);
        EXPECT_EQ(cell->ypos(), c.y + c.dy);
    }
}

TEST_F(BobblerTest, AClickZapsABadCellAndAnyOtherCellUnderItCostsALifeAndLetsThreeOut)
{
    auto area = TurnOnBobbler();
    ASSERT_TRUE(area);
    Send(*area, "startgame");
    CellKind& bad = *area->AreaCells()[1];
    CellKind& good = *area->AreaCells()[0];

    // A first click on a bad cell still in "default" zaps it and costs no life.
    ClickOnly(*area, bad);
    EXPECT_EQ(bad.CurrentState(), "bad");
    EXPECT_EQ(LastSound(bad), "short") << "\"hit\"";
    EXPECT_EQ(area->Lives(), 5);

    ClickOnly(*area, bad); // zapped already: a penalty
    EXPECT_EQ(area->Lives(), 4);
    EXPECT_EQ(LastSound(bad), "long") << "\"owww\"";
    // A penalty adds three bad cells named from cell31 on, so CellsMade goes from 30 to 33.
    ASSERT_EQ(area->CellsMade(), 33);
    ASSERT_EQ(area->AreaCells().size(), 33u);
    for (int i = 31; i <= 33; ++i) {
        const CellKind& spawned = *area->AreaCells()[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(spawned.ObjectName(), "cell" + std::to_string(i));
        EXPECT_EQ(spawned.ObjectType(), "bad");
        EXPECT_TRUE(spawned.Visible());
    }

    // Overlapping cells: every one under the point is handled.
    for (const auto& cell : area->AreaCells())
        cell->MoveTo(700, 500);
    // A good cell at (100,100) and the zapped bad cell at (105,105) both cover (120,120). Each one
    // is a penalty, so lives go from 4 to 2 and CellsMade from 33 to 39.
    good.MoveTo(100, 100);
    bad.MoveTo(105, 105);
    area->UpdateGameObject(120, 120, "handmouseclick");
    EXPECT_EQ(area->Lives(), 2);
    EXPECT_EQ(area->CellsMade(), 39);

    // This penalty reaches the cap: 39 + 3 = 42.
    ClickOnly(*area, good);
    EXPECT_EQ(area->CellsMade(), 42);
    ClickOnly(*area, good);
    EXPECT_EQ(area->CellsMade(), 42) << "no more than 42 cells";
    EXPECT_EQ(area->Lives(), 0);
    EXPECT_EQ(ParentMessages(), "showobj_Play1 showobj_Play1 subgame_lost");
}

TEST_F(BobblerTest, LivesAreNotGivenBackSoAGameStartedAtNoneIsLostAtItsFirstPenalty)
{
    auto area = TurnOnBobbler();
    ASSERT_TRUE(area);
    Send(*area, "startgame");
    // AreaCells()[0] is cell1, a good cell, so each click is a penalty, and five of them take the
    // lives from 5 to 0.
    for (int i = 0; i < 5; ++i)
        ClickOnly(*area, *area->AreaCells()[0]);
    EXPECT_EQ(area->Lives(), 0);
    EXPECT_NE(ParentMessages().find("subgame_lost"), std::string::npos);

    parent->messages.clear();
    // TurnOn builds a new field but keeps lives at 0.
    area->TurnOn();
    EXPECT_EQ(area->Lives(), 0);
    Send(*area, "startgame");
    // One more penalty takes lives to -1 and ends the game.
    ClickOnly(*area, *area->AreaCells()[0]);
    EXPECT_EQ(area->Lives(), -1);
    EXPECT_EQ(ParentMessages(), "showobj_Play1 showobj_Play1 subgame_lost");
    EXPECT_TRUE(area->Stopped());
    EXPECT_TRUE(area->AreaCells().empty());
}

TEST_F(BobblerTest, TheTickWinsWhenNoBadCellIsLeftAndLosesWhenNoGoodCellIs)
{
    struct Case {
        const char* name;
        bool zapBad;
        bool hideGood;
        const char* messages;
    };
    // When both conditions hold, the win is reported; with neither, the tick sends nothing.
    const Case cases[] = {
        { "all bad zapped", true, false, "showobj_Play1 subgame_won" },
        { "no good left", false, true, "showobj_Play1 subgame_lost" },
        { "both: a win", true, true, "showobj_Play1 subgame_won" },
        { "neither", false, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto area = TurnOnBobbler();
        ASSERT_TRUE(area);
        Send(*area, "startgame");
        parent->messages.clear();
        // Zapping is done by setting the bad cells' state directly, and good cells are lost by
        // hiding them.
        for (const auto& cell : area->AreaCells()) {
            if (c.zapBad && cell->ObjectType() == "bad")
                cell->ProcessState("bad");
            if (c.hideGood && cell->ObjectType() == "good")
                cell->Visible(false);
        }
        // A single 75 ms tick decides the outcome.
        Advance(75);
        EXPECT_EQ(ParentMessages(), c.messages);
        // Turned off before the next case's area is turned on.
        area->TurnOff();
    }
}

} // namespace
} // namespace bc
