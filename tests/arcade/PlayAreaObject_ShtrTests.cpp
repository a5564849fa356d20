/*
 * Tests the shooter play area through its public calls and messages. Each test first uses the
 * fixture's writers to build the cell list and formation file, then turns the area on. The field
 * is read by position: the enemies come first, then ten shots, then the cannon last, so the Shot,
 * Cannon and Enemy helpers index AreaCells directly and depend on that order. Time moves in ticks
 * of 60 passed to Advance; the cooldown test pins this, since four ticks after a shot a click
 * still fires nothing and the fifth lets it fire. Random choices, such as the formation and each
 * enemy's sway step, come from the seed set in the constructor.
 */
#include "arcade/CellObject_Shooter.h"
#include "arcade/CellObject_Shot.h"
#include "arcade/PlayAreaObject_Shtr.h"
#include "platform/runtime/Random.h"
#include "shell/DataReport.h"
#include "support/ArcadeFixture.h"

#include <gtest/gtest.h>

// The shooter: its field from the cell list and the formation file, the
// cannon and its shots, the enemies' sway and fire, hits, winning and losing.
namespace bc {
namespace {

class ShooterTest : public test::ArcadeTest {
protected:
    // A fixed seed makes the random formation choice and the sway steps repeat from run to run;
    // the tests still accept any of the allowed outcomes.
    ShooterTest() { platform::SeedRandom(11); }

    std::shared_ptr<PlayAreaObject_Shtr> TurnOnShooter(const std::vector<std::string>& cellFiles,
        const std::string& formations)
    {
        // Writes the given cell list and formation text, then builds the area from a play-area
        // file that points at cells.txt.
        WriteShooterFiles(cellFiles, formations);
        return TurnOnArea<PlayAreaObject_Shtr>(WritePlayArea("playareashooter", "<CurrentDirectory>\\cells.txt"));
    }
    // The default list has three lines, so every enemy takes the look of line two, and the default
    // formation holds one enemy at (300, 100).
    std::shared_ptr<PlayAreaObject_Shtr> TurnOnShooter(const std::string& formations = "300 100 *")
    {
        return TurnOnShooter({ "cannon.txt", "enemy.txt", "shot.txt" }, formations);
    }

    static CellObject_Shot& Shot(const PlayAreaObject_Shtr& area, int j)
    {
        // Shots sit right after the enemies: with one enemy, shot j is at index 1 + j - 1 = j.
        // Callers pass j from 1 to 10.
        return static_cast<CellObject_Shot&>(*area.AreaCells()[static_cast<std::size_t>(area.EnemyCount() + j - 1)]);
    }
    static CellObject_Shooter& Cannon(const PlayAreaObject_Shtr& area)
    {
        // The cannon is the last cell, after the ten shots.
        return static_cast<CellObject_Shooter&>(*area.AreaCells().back());
    }
    static CellObject_Shooter& Enemy(const PlayAreaObject_Shtr& area, int i)
    {
        // Enemies are numbered from 1, so enemy i is at index i - 1.
        return static_cast<CellObject_Shooter&>(*area.AreaCells()[static_cast<std::size_t>(i - 1)]);
    }
    int VisibleShots(const PlayAreaObject_Shtr& area) const
    {
        int count = 0;
        for (int j = 1; j <= 10; ++j)
            count += Shot(area, j).Visible() ? 1 : 0;
        return count;
    }
    // Starts the game and lets the ten unfired shots hide themselves.
    void StartAndSettle(PlayAreaObject_Shtr& area)
    {
        Send(area, "startgame");
        // Five ticks also run the fire cooldown, which starts at 5, down to 0, as the next test
        // checks.
        Advance(60 * 5);
    }
};

TEST_F(ShooterTest, TheFieldIsEnemiesThenTenShotsThenTheCannonAllHiddenUntilStarted)
{
    // Five lines hold the cannon, three enemy looks and the shot. There are two formations, the
    // first with two enemies and the second with one, each closed by '*'.
    auto area = TurnOnShooter({ "cannon.txt", "red.txt", "green.txt", "blue.txt", "shot.txt" },
        "100 50 200 50 * 300 80 *");
    ASSERT_TRUE(area);
    ASSERT_EQ(area->Formations().size(), 2u);
    const int enemies = area->EnemyCount();
    // The formation is picked at random, so the expected enemy count follows whichever one
    // FormationIndex names.
    EXPECT_EQ(enemies, area->FormationIndex() == 1 ? 2 : 1);
    const auto& cells = area->AreaCells();
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(enemies + 11));
    for (int i = 1; i <= enemies; ++i) {
        const CellObject_Shooter& enemy = Enemy(*area, i);
        // The type is "cell" plus the list line the enemy took, so lines two to four give 2, 3 or
        // 4.
        const std::string look = enemy.ObjectType().substr(4);
        EXPECT_TRUE(look == "2" || look == "3" || look == "4") << enemy.ObjectType();
        EXPECT_EQ(enemy.ObjectName(), "cell" + look + std::to_string(i));
        // FormationIndex is 1-based, and enemy i goes to coordinate i of that formation.
        const CoordObject& home = area->Formations()[static_cast<std::size_t>(area->FormationIndex() - 1)][static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(enemy.XGoal(), home.X);
        EXPECT_EQ(enemy.YGoal(), home.Y);
        EXPECT_FALSE(enemy.IsGoodCell());
    }
    for (int j = 1; j <= 10; ++j) {
        EXPECT_EQ(Shot(*area, j).ObjectName(), "shot" + std::to_string(j));
        EXPECT_EQ(Shot(*area, j).ObjectType(), "shot");
    }
    EXPECT_EQ(Cannon(*area).ObjectName(), "cell111");
    EXPECT_EQ(Cannon(*area).ObjectType(), "cell1");
    EXPECT_EQ(Cannon(*area).XGoal(), 400);
    EXPECT_EQ(Cannon(*area).YGoal(), 535);
    // Before startgame every cell is on but hidden.
    for (const auto& cell : cells) {
        EXPECT_FALSE(cell->Visible()) << cell->ObjectName();
        EXPECT_TRUE(cell->ObjectOn());
    }
    // Before the start the area has two lives, is stopped, and has a fire cooldown of 5.
    EXPECT_EQ(area->DumpFields(),
        " lives=2 stopped=1 phase=- selection=- ticking=1 formation=" + std::to_string(area->FormationIndex()) + " cooldown=5");
    EXPECT_EQ(Problems(), "");
}

TEST_F(ShooterTest, ACellListOfThreeLinesGivesEveryEnemyTheLookOfLineTwo)
{
    // Five coordinates in one formation give five enemies. All are named from line two, because
    // the default list holds only the cannon, one enemy and the shot.
    auto area = TurnOnShooter("1 1 2 2 3 3 4 4 5 5 *");
    ASSERT_TRUE(area);
    ASSERT_EQ(area->EnemyCount(), 5);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Enemy(*area, i).ObjectName(), "cell2" + std::to_string(i));
}

TEST_F(ShooterTest, WithoutItsFilesTheShooterSaysSoOnceAndStaysStoppedWithAnEmptyField)
{
    struct Case {
        const char* name;
        std::vector<std::string> cellFiles;
        const char* formations;
        const char* problem;
    };
    const Case cases[] = {
        { "short cell list", { "cannon.txt", "shot.txt" }, "1 2 *", "celllist.txt:2: a shooter's cell list needs at least 3 lines" },
        { "no formation file", { "cannon.txt", "enemy.txt", "shot.txt" }, "", "shooterdata.txt:0: not found" },
        { "no closed formation", { "cannon.txt", "enemy.txt", "shot.txt" }, "1 2 3 4", "no formation closed with '*'" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleted before each case so the case with empty formation text finds no file left by the
        // case before it.
        DeleteFileIfExists(g_strGamePath + kFormationFile);
        ClearDataProblems();
        auto area = TurnOnShooter(c.cellFiles, c.formations);
        ASSERT_TRUE(area);
        const std::string first = Problems();
        EXPECT_NE(first.find(c.problem), std::string::npos) << first;
        // Turning the area off and on again loads again, but reports nothing new.
        area->TurnOff();
        area->TurnOn();
        EXPECT_EQ(Problems(), first) << "said once";
        EXPECT_TRUE(area->AreaCells().empty());
        // Even after startgame and ten ticks the broken area stays stopped and never sends its
        // parent a sub-game message.
        Send(*area, "startgame");
        Advance(600);
        EXPECT_TRUE(area->Stopped());
        EXPECT_EQ(ParentMessages().find("subgame"), std::string::npos);
    }
}

TEST_F(ShooterTest, TheCannonFollowsThePointerAndFiresAtMostOnceInFiveTicks)
{
    auto area = TurnOnShooter();
    ASSERT_TRUE(area);
    StartAndSettle(*area);
    EXPECT_EQ(VisibleShots(*area), 0);
    EXPECT_EQ(area->FireCooldown(), 0);

    // Only the pointer's x is taken; the cannon stays at y 535 whatever the pointer's y.
    area->UpdateGameObject(250, 20, "handmouseover");
    Advance(60);
    EXPECT_EQ(Cannon(*area).xpos(), 250);
    EXPECT_EQ(Cannon(*area).ypos(), 535);

    // The first click fires and starts the cooldown of five ticks.
    area->UpdateGameObject(250, 20, "handmouseclick");
    area->UpdateGameObject(250, 20, "handmouseclick");
    EXPECT_EQ(VisibleShots(*area), 1) << "the second click comes within the cooldown";
    EXPECT_EQ(LastSound(Cannon(*area)), "long") << "the cannon plays \"fire\"";
    EXPECT_TRUE(Shot(*area, 1).IsGoodCell());
    // After four ticks the cooldown has not run out, so this click fires nothing.
    Advance(60 * 4);
    area->UpdateGameObject(250, 20, "handmouseclick");
    EXPECT_EQ(VisibleShots(*area), 1);
    // The fifth tick ends the cooldown, and the click fires the second shot.
    Advance(60);
    area->UpdateGameObject(250, 20, "handmouseclick");
    EXPECT_EQ(VisibleShots(*area), 2);

    // With all ten in the air a click fires nothing.
    Advance(60 * 5);
    // All ten shots are made visible by hand; with none free, a click leaves the cooldown
    // unchanged, so no shot was fired.
    for (int j = 1; j <= 10; ++j)
        Shot(*area, j).Visible(true);
    const std::int16_t cooldown = area->FireCooldown();
    area->UpdateGameObject(250, 20, "handmouseclick");
    EXPECT_EQ(area->FireCooldown(), cooldown);
}

TEST_F(ShooterTest, ShotsFlyFromTheirStartAndHideOffTheField)
{
    auto area = TurnOnShooter();
    ASSERT_TRUE(area);
    CellObject_Shot& shot = Shot(*area, 1);

    // The player's shot from y 535 is hidden on the tick after its distance passes 535.
    shot.Visible(true);
    // SetGoal then Reset puts the shot at its start. SetGoodCell(true) makes it the player's shot,
    // which moves up 12 a tick (45 × 12 = 540).
    shot.SetGoal(300, 535);
    shot.Reset();
    shot.SetGoodCell(true);
    int ticks = 0;
    // The cap of 100 ends the loop if the shot never hides.
    while (shot.Visible() && ticks < 100) {
        shot.Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 46); // travelled 540 after 45 steps; the 46th sees 535 < 540
    EXPECT_EQ(shot.xpos(), 300);
    EXPECT_EQ(shot.ypos(), 535 - 540);

    // An enemy shot is hidden once its y passes 600.
    shot.Visible(true);
    // The enemy's shot starts at y 580 and moves 12 down each tick.
    shot.SetGoal(10, 580);
    shot.Reset();
    shot.SetGoodCell(false);
    shot.Update(); // y 580
    shot.Update(); // y 592
    EXPECT_TRUE(shot.Visible());
    shot.Update(); // y 604
    EXPECT_FALSE(shot.Visible());
    EXPECT_EQ(shot.ypos(), 604);

    // A shot that hits shows "bad" for two more ticks, then hides.
    shot.Visible(true);
    shot.Reset();
    shot.GettingDestroyed(true);
    EXPECT_EQ(shot.CurrentState(), "bad");
    shot.Update();
    shot.Update();
    EXPECT_TRUE(shot.Visible());
    shot.Update();
    EXPECT_FALSE(shot.Visible());
    // Hiding resets the shot's life to 100.
    EXPECT_EQ(shot.Life(), 100);
}

TEST_F(ShooterTest, EnemiesSwayAndFireDownwardFromWhereTheyStand)
{
    auto area = TurnOnShooter();
    ASSERT_TRUE(area);
    StartAndSettle(*area);
    CellObject_Shooter& enemy = Enemy(*area, 1);
    // The sway step is random and lies from 3 to 5.
    const int step = enemy.SwayStep();
    EXPECT_GE(step, 3);
    EXPECT_LE(step, 5);
    std::vector<int> xs;
    // With a step of 3 to 5, 200 ticks cover more than one full sway. The enemy never goes left of
    // its home x of 300, reaches at least 150 to the right, and overshoots by at most one step.
    for (int i = 0; i < 200; ++i) {
        enemy.Update();
        xs.push_back(enemy.xpos());
    }
    EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 300);
    EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 300 + 150 + step);
    EXPECT_GE(*std::max_element(xs.begin(), xs.end()), 300 + 150);
    EXPECT_EQ(enemy.ypos(), 100);

    // Every shot but number 4 is in the air, so EnemyFire must take shot 4.
    for (int j = 1; j <= 10; ++j)
        Shot(*area, j).Visible(j != 4);
    area->EnemyFire(320, 110);
    CellObject_Shot& shot = Shot(*area, 4);
    EXPECT_TRUE(shot.Visible());
    EXPECT_FALSE(shot.IsGoodCell());
    EXPECT_EQ(shot.CurrentState(), "bad");
    // The first update puts the shot at its start (320, 110); the second moves it 12 down to 122.
    shot.Update();
    shot.Update();
    EXPECT_EQ(shot.xpos(), 320);
    EXPECT_EQ(shot.ypos(), 122);
    area->EnemyFire(1, 1); // all ten in the air: nothing
    EXPECT_EQ(shot.ypos(), 122);
}

TEST_F(ShooterTest, TwoEnemyHitsOnTheCannonLoseTheGameOnce)
{
    auto area = TurnOnShooter();
    ASSERT_TRUE(area);
    StartAndSettle(*area);
    // Puts the cannon at x 400 and lets a tick pass, then clears the parent's messages so only the
    // end of the game is seen.
    area->UpdateGameObject(400, 0, "handmouseover");
    Advance(60);
    parent->messages.clear();
    // Two enemy shots just above the cannon (x 400..440, from y 535) in the same tick.
    for (int j : { 1, 2 }) {
        CellObject_Shot& shot = Shot(*area, j);
        shot.Visible(true);
        shot.SetGoal(405, 520);
        shot.Reset();
        shot.SetGoodCell(false);
        shot.Update(); // at (405, 520); its bottom edge is on the cannon
    }
    // One tick checks both hits. Each takes a life, so two lives go to zero, the loss is sent once
    // rather than per shot, and the field is emptied.
    Advance(60);
    EXPECT_EQ(area->Lives(), 0);
    EXPECT_EQ(ParentMessages(), "subgame_lost");
    EXPECT_TRUE(area->AreaCells().empty());
}

TEST_F(ShooterTest, AHitEnemyKeepsSwayingUntilItHidesAndTheGameIsWonWhenTheLastOneHides)
{
    auto area = TurnOnShooter("300 100 *");
    ASSERT_TRUE(area);
    StartAndSettle(*area);
    CellObject_Shooter& enemy = Enemy(*area, 1);
    // The player's shot inside the enemy, wherever the enemy sways on the next tick.
    CellObject_Shot& shot = Shot(*area, 1);
    shot.Visible(true);
    shot.SetGoal(static_cast<std::int16_t>(enemy.xpos() + 12), static_cast<std::int16_t>(enemy.ypos() + 5));
    shot.Reset();
    shot.SetGoodCell(true);
    shot.Update();
    parent->messages.clear();
    Advance(60);
    // One tick after it is hit, the enemy's m_nExpiredTicks is 1.
    ASSERT_EQ(enemy.m_nExpiredTicks, 1) << "the shot reached the enemy";
    EXPECT_EQ(enemy.CurrentState(), "bad");
    EXPECT_EQ(LastSound(enemy), "short") << "the enemy plays \"hit\"";
    EXPECT_TRUE(shot.GettingDestroyed());

    const int x = enemy.xpos();
    // 44 more ticks bring m_nExpiredTicks to 45, the last count at which the enemy still shows;
    // the next tick passes 45.
    Advance(60 * 44);
    EXPECT_NE(enemy.xpos(), x) << "still swaying";
    EXPECT_TRUE(enemy.Visible());
    EXPECT_EQ(ParentMessages(), "");
    Advance(60);
    EXPECT_EQ(ParentMessages(), "subgame_won") << "hidden once its count passes 45, and won on that tick";
}

TEST_F(ShooterTest, AcceptedCellsMoveAsideAndTheLastOneEndsTheSubGame)
{
    auto area = TurnOnShooter("300 100 *");
    ASSERT_TRUE(area);
    const std::size_t cells = area->AreaCells().size();
    // Selecting shot3 and then sending acceptedcell moves it out of the field and the area's
    // children into AcceptedCells.
    Send(*area, "selectshot3-a");
    Send(*area, "acceptedcell");
    EXPECT_EQ(area->AreaCells().size(), cells - 1);
    ASSERT_EQ(area->AcceptedCells().size(), 1u);
    EXPECT_EQ(area->AcceptedCells()[0]->ObjectName(), "shot3");
    EXPECT_FALSE(area->Children().Contains("shot3"));

    // Walks a copy, because each acceptedcell removes a cell from AreaCells and would shift the
    // vector being walked.
    for (const auto& cell : std::vector(area->AreaCells())) {
        Send(*area, "select" + cell->ObjectName());
        Send(*area, "acceptedcell");
    }
    EXPECT_TRUE(area->AreaCells().empty());
    // Only the last accepted cell makes the area tell its parent. The game was never started, so
    // no win or loss is sent.
    EXPECT_EQ(ParentMessages(), "showobj_Play1 subgamedone");
}

} // namespace
} // namespace bc
