/*
 * Tests the breaker play area and its ball. They cover the formulas that give each brick its data
 * file and its place, the field that TurnOn builds, and how the ball's velocity changes off a
 * cell, an edge or the gutter. They also cover how lost balls and hidden bricks end the game.
 * BreakerTest seeds the random source and writes the breaker files. LoadBall makes a standalone
 * ball from balldata.txt, so its movement can be tested outside a play area.
 */
#include "arcade/CellObject_BBall.h"
#include "arcade/CellObject_Blinker.h"
#include "arcade/PlayAreaObject_Bkr.h"
#include "platform/runtime/Random.h"
#include "support/ArcadeFixture.h"

#include <gtest/gtest.h>

// The breaker: the brick layout, the ball's bounces off edges, bricks and
// the paddle, lost balls and the pause for a replay, winning.
namespace bc {
namespace {

class BreakerTest : public test::ArcadeTest {
protected:
    BreakerTest()
    {
        platform::SeedRandom(3);
        WriteBreakerFiles();
    }

    std::shared_ptr<PlayAreaObject_Bkr> TurnOnBreaker()
    {
        return TurnOnArea<PlayAreaObject_Bkr>(WritePlayArea("playareablinker"));
    }

    std::shared_ptr<CellObject_BBall> LoadBall()
    {
        auto ball = std::make_shared<CellObject_BBall>();
        // These are variables because LoadObject writes back through them; 300 is only a starting
        // value.
        std::int16_t width = 300;
        std::int16_t height = 300;
        ball->LoadObject("shot", "shot1", "\\Info\\games\\balldata.txt", 1, parent, width, height, "nothing", "unused", 0);
        return ball;
    }
};

TEST_F(BreakerTest, BricksTakeTheirDataFileByNumberAndStandInColumnsAndRows)
{
    struct FileCase {
        std::vector<int> bricks;
        const char* file;
    };
    // The sampled bricks do not follow a plain modulo: 16 and 28 use cell3data, while 12 and 24
    // use cell1data.
    const FileCase files[] = {
        { { 6, 12, 18, 24, 30 }, "\\cell1data.txt" },
        { { 5, 10, 15, 20, 25 }, "\\cell2data.txt" },
        { { 4, 8, 16, 28, 32 }, "\\cell3data.txt" },
        { { 3, 9, 21, 27 }, "\\cell4data.txt" },
        { { 1, 2, 7, 11, 13, 31 }, "\\cell5data.txt" },
    };
    for (const FileCase& c : files)
        for (int brick : c.bricks)
            EXPECT_EQ(PlayAreaObject_Bkr::BrickFileName(brick), c.file) << brick;

    struct PlaceCase {
        int brick, columns, d, x, y;
    };
    // The rows fit x = 100 + 50 × (brick mod columns) and y = 50 × (brick / d, rounded). For
    // example, brick 8 in 5 columns gives 8 mod 5 = 3, so x is 250, and 8 / 5 = 1.6 rounds to 2,
    // so y is 100.
    const PlaceCase places[] = {
        { 1, 5, 5, 150, 0 },
        { 3, 5, 5, 250, 50 },
        { 5, 5, 5, 100, 50 },
        { 8, 5, 5, 250, 100 },
        { 10, 5, 10, 100, 50 }, // 10 / 10 = 1
        { 5, 3, 10, 200, 0 }, // 0.5 rounds to even: row 0
        { 15, 3, 10, 100, 100 }, // 1.5 rounds to 2
    };
    for (const PlaceCase& c : places) {
        const auto [x, y] = PlayAreaObject_Bkr::BrickPlace(c.brick, c.columns, c.d);
        EXPECT_EQ(x, c.x) << c.brick << " in " << c.columns;
        EXPECT_EQ(y, c.y) << c.brick << " in " << c.columns;
    }
}

TEST_F(BreakerTest, TheFieldIs32BricksThenTheBallAndThePaddleOutsideTheCells)
{
    auto area = TurnOnBreaker();
    ASSERT_TRUE(area);
    ASSERT_EQ(area->AreaCells().size(), 32u);
    for (int i = 1; i <= 32; ++i) {
        const CellKind& brick = *area->AreaCells()[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(brick.ObjectName(), "cell" + std::to_string(i));
        EXPECT_EQ(brick.ObjectType(), "cell1");
        EXPECT_TRUE(brick.Visible());
        // Every brick's x is a multiple of 50 from 100 on, which matches BrickPlace.
        EXPECT_GE(brick.xpos(), 100);
        EXPECT_EQ(brick.xpos() % 50, 0);
    }
    ASSERT_EQ(area->Children().Count(), 34u);
    // Children is indexed from 1: the ball and the paddle come right after the 32 bricks.
    EXPECT_EQ(area->Children().Item(33)->ObjectName(), "shot1");
    EXPECT_EQ(area->Children().Item(34)->ObjectName(), "paddle1");
    // The lost-ball and brick tests below rely on these start positions.
    EXPECT_EQ(area->Ball()->xpos(), 300);
    EXPECT_EQ(area->Ball()->ypos(), 300);
    EXPECT_EQ(area->Paddle()->xpos(), 350);
    EXPECT_EQ(area->Paddle()->ypos(), 550);
    EXPECT_TRUE(area->Paddle()->IsGoodCell());
    EXPECT_EQ(Problems(), "");
}

TEST_F(BreakerTest, TheBallLeavesThePaddleUpwardsAndBricksTurnItByTheAngle)
{
    struct Case {
        const char* name;
        int cellX, cellY; // the cell's top-left corner
        int ballX, ballY;
        int vx, vy;
    };
    // Off the paddle, the vertical speed is upward and gets smaller the further right the ball
    // lands: 10 right gives -20 and 100 right gives -2. A ball straight above is treated like one
    // to the left.
    const Case cases[] = {
        { "paddle, 20 above and 10 right", 350, 550, 360, 530, 10, -20 },
        { "paddle, 20 above and 100 right", 350, 550, 450, 530, 10, -2 },
        { "paddle, 20 above and 10 left", 350, 550, 340, 530, -10, -20 },
        { "paddle, straight above", 350, 550, 350, 530, -10, -20 },
        { "paddle, below its top", 350, 550, 370, 560, -10, -5 },
        { "brick, below and right", 200, 100, 220, 110, -10, -5 },
        { "brick, above and right", 200, 100, 230, 90, -10, 3 },
        { "brick, below and left", 200, 100, 180, 110, -10, 5 },
        { "brick, straight below", 200, 100, 200, 110, 10, 20 }, // not reflected
    };
    // One ball and one cell are reused for every case; only their positions are set each time.
    auto ball = LoadBall();
    auto cell = std::make_shared<CellObject_Blinker>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->MoveTo(static_cast<std::int16_t>(c.cellX), static_cast<std::int16_t>(c.cellY));
        ball->MoveTo(static_cast<std::int16_t>(c.ballX), static_cast<std::int16_t>(c.ballY));
        ball->ChangeDirection(*cell, 1);
        EXPECT_EQ(ball->VelocityX(), c.vx);
        EXPECT_EQ(ball->VelocityY(), c.vy);
    }
}

TEST_F(BreakerTest, TheBallBouncesOffThreeEdgesAndTheBottomIsTheGutter)
{
    struct Case {
        int x, y;
        int vx, vy;
        bool gutter, bounce;
    };
    // Where bounce is true the ball plays "short". The step uses the velocity after any change, so
    // (795, 300) leaves with vx -10 and lands at 785. At y 595 the ball is turned upward to 585
    // but still counts as the gutter, with no sound.
    const Case cases[] = {
        { 0, 300, 10, 10, false, true },
        { 795, 300, -10, 10, false, true },
        { 300, -3, 10, 10, false, true },
        { 300, 595, 10, -10, true, false },
        { 300, 300, 10, 10, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto ball = LoadBall();
        ball->TurnOn();
        ball->MoveTo(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y));
        ball->Update();
        EXPECT_EQ(ball->VelocityX(), c.vx);
        EXPECT_EQ(ball->VelocityY(), c.vy);
        EXPECT_EQ(ball->xpos(), c.x + c.vx);
        EXPECT_EQ(ball->ypos(), c.y + c.vy);
        EXPECT_EQ(ball->DidWeHitTheGutter(), c.gutter);
        EXPECT_EQ(LastSound(*ball), c.bounce ? "short" : "");
    }
    auto ball = LoadBall();
    ball->MoveTo(300, 595);
    ball->Update();
    // ResetBall clears the gutter flag and puts the ball back at x 300, moving down at 10.
    ball->ResetBall();
    EXPECT_FALSE(ball->DidWeHitTheGutter());
    EXPECT_EQ(ball->xpos(), 300);
    EXPECT_EQ(ball->VelocityY(), 10);
}

TEST_F(BreakerTest, TheFirstTwoLostBallsPauseForAReplayAndTheThirdLoses)
{
    auto area = TurnOnBreaker();
    ASSERT_TRUE(area);
    Send(*area, "startgame");
    parent->messages.clear();
    for (int lost = 1; lost <= 3; ++lost) {
        SCOPED_TRACE(lost);
        // The paddle is far left and the ball sits just above the bottom at x 700, so the next 50
        // ms tick loses it.
        area->Paddle()->SetGoal(0, 550);
        area->Ball()->MoveTo(700, 592);
        Advance(50);
        EXPECT_EQ(area->Lives(), 3 - lost);
        if (lost < 3) {
            // Phase 2 is the pause: the ball is back at x 300 and does not move until restartgame
            // sets phase 1 again.
            EXPECT_EQ(area->Phase(), 2);
            EXPECT_EQ(area->Ball()->xpos(), 300);
            EXPECT_EQ(LastSound(*area->Ball()), "long") << "\"hit\"";
            const int x = area->Ball()->xpos();
            Advance(200);
            EXPECT_EQ(area->Ball()->xpos(), x) << "waiting";
            Send(*area, "restartgame");
            EXPECT_EQ(area->Phase(), 1);
        }
    }
    // Lives go 3, 2, 1, 0. The first two losses offer a replay, and the third ends the game and
    // empties the field.
    EXPECT_EQ(ParentMessages(), "showobj_replay showobj_replay subgame_lost");
    EXPECT_TRUE(area->AreaCells().empty());
}

TEST_F(BreakerTest, AHitBrickTurnsBadAndHidesAfter46TicksAndTheLastOneWinsOnTheNextTick)
{
    auto area = TurnOnBreaker();
    ASSERT_TRUE(area);
    Send(*area, "startgame");
    parent->messages.clear();
    // One brick left, right in the ball's way.
    for (const auto& brick : area->AreaCells())
        brick->Visible(false);
    CellKind& brick = *area->AreaCells()[0];
    brick.Visible(true);
    // Placed next to the ball's start at (300, 300), so the first 50 ms tick hits it.
    brick.MoveTo(305, 295);
    Advance(50);
    EXPECT_EQ(brick.CurrentState(), "bad");
    EXPECT_EQ(LastSound(brick), "short") << "\"bounce\"";

    // The ball is kept away from the gutter from now on.
    auto tick = [&] {
        area->Ball()->MoveTo(700, 300);
        Advance(50);
    };
    // Hover: the paddle follows the pointer along its row.
    area->UpdateGameObject(120, 10, "handmouseover");
    tick();
    EXPECT_EQ(area->Paddle()->xpos(), 120);
    EXPECT_EQ(area->Paddle()->ypos(), 550);

    // The hit tick and the hover tick plus these 44 make 46 ticks in the bad state.
    for (int i = 0; i < 44; ++i)
        tick();
    EXPECT_TRUE(brick.Visible()) << "46 ticks in the bad state";
    tick();
    EXPECT_FALSE(brick.Visible());
    EXPECT_EQ(ParentMessages(), "");
    // The win comes on the tick after the last brick hides, not on the tick that hides it.
    tick();
    EXPECT_EQ(ParentMessages(), "subgame_won");
}

} // namespace
} // namespace bc
