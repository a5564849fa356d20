/*
 * Tests run each play area kind through the shared arcade fixture: they write the game's data
 * files, turn an area on, send it text messages, let time pass and compare where its cells stand,
 * what reaches the parent and what DumpFields prints. PlayAreaTest seeds the random source and
 * writes the bobbler files for every test. TurnOnKind adds the files the shooter or breaker needs
 * before the area is turned on. Places turns all child positions into one string, so a single
 * comparison shows whether any tick moved anything.
 */
#include "arcade/CellObject_Blinker.h"
#include "arcade/CellObject_Bobbler.h"
#include "arcade/PlayAreaObject_Bkr.h"
#include "arcade/PlayAreaObject_Bob.h"
#include "arcade/PlayAreaObject_Shtr.h"
#include "platform/runtime/Random.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "support/ArcadeFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

// What the three play areas share: a new field at every TurnOn, the tick
// timer of the active play area of each kind, the messages, pointer
// forwarding, the end of a game; and the cells' own overrides.
namespace bc {
namespace {

class PlayAreaTest : public test::ArcadeTest {
protected:
    PlayAreaTest()
    {
        // A fixed seed makes any random layout or velocity repeat from run to run, so two Places
        // strings differ only because a tick ran.
        platform::SeedRandom(7);
        // The constructor writes these, so only the shooter and breaker need extra files in
        // TurnOnKind.
        WriteBobblerFiles();
    }

    std::shared_ptr<PlayAreaObject> TurnOnKind(const std::string& type)
    {
        if (type == "playareashooter")
            WriteShooterFiles({ "cannon.txt", "enemy.txt", "shot.txt" }, "100 50 200 50 *");
        else if (type == "playareablinker")
            WriteBreakerFiles();
        // Only the shooter reads a cells file from the current directory; the bobbler and breaker
        // get "nothing" as that argument.
        const std::string cellFile = type == "playareashooter" ? "<CurrentDirectory>\\cells.txt" : "nothing";
        return TurnOnArea<PlayAreaObject>(WritePlayArea(type, cellFile));
    }

    // Where every cell of the play area stands.
    static std::string Places(const GameObject& area)
    {
        std::string text;
        // Children are walked in stored order and each pair ends with a space, so cells at (0,0)
        // and (40,0) give "0,0 40,0 ".
        for (const auto& entry : area.Children())
            text += std::to_string(entry.item->xpos()) + "," + std::to_string(entry.item->ypos()) + " ";
        return text;
    }
};

TEST_F(PlayAreaTest, TurnOnBuildsAStoppedFieldThatTicksOnlyOnceStartedAtTheKindsInterval)
{
    struct Case {
        const char* type;
        const char* difficulty;
        std::uint64_t intervalMs;
        std::size_t cells;
        std::size_t children;
        std::int16_t lives;
    };
    // The shooter ticks every 60 ms on Normal and 50 ms on hard, and its cell count is written as
    // a sum of 13. The breaker has two more children than cells: the ball and the paddle, children
    // 33 and 34 in the breaker tests.
    const Case cases[] = {
        { "playareashooter", "Normal", 60, 2 + 10 + 1, 13, 2 },
        { "playareashooter", "hard", 50, 13, 13, 2 },
        { "playareabobbler", "Hard", 75, 30, 30, 5 },
        { "playareablinker", "Hard", 50, 32, 34, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.difficulty);
        // Set before TurnOnKind, since the expected interval and lives in each row depend on it.
        g_strDifficulty = c.difficulty;
        // Cleared so the only message seen is the one TurnOn sends.
        parent->messages.clear();
        auto area = TurnOnKind(c.type);
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->Stopped());
        EXPECT_EQ(area->Lives(), c.lives);
        EXPECT_EQ(area->AreaCells().size(), c.cells);
        EXPECT_EQ(area->Children().Count(), c.children);
        EXPECT_EQ(ParentMessages(), "showobj_Play1");
        // TurnOn already creates the tick timer while the game is still stopped.
        EXPECT_NE(area->GameUpdateTimerID(), 0);
        EXPECT_NE(area->DumpFields().find(" ticking=1"), std::string::npos);

        const std::string still = Places(*area);
        // Three whole intervals pass with the timer running, yet nothing moves because the area is
        // stopped.
        Advance(c.intervalMs * 3);
        EXPECT_EQ(Places(*area), still) << "no ticks while stopped";
        Send(*area, "startgame");
        EXPECT_FALSE(area->Stopped());
        // The timer keeps its phase from TurnOn. For the Normal shooter, 180 ms pass before
        // startgame, so nothing moves at 239 ms and the fourth tick moves the field at 240 ms.
        Advance(c.intervalMs - 1);
        EXPECT_EQ(Places(*area), still);
        Advance(1);
        EXPECT_NE(Places(*area), still) << "the first tick is one interval after TurnOn's timer";

        // Turned off inside the loop so this kind's timer is gone before the next kind is turned
        // on.
        area->TurnOff();
        EXPECT_EQ(area->GameUpdateTimerID(), 0);
        EXPECT_NE(area->DumpFields().find(" ticking=0"), std::string::npos);
    }
}

TEST_F(PlayAreaTest, OnlyTheLastPlayAreaTurnedOnOfAKindIsServed)
{
    // The second TurnOn of the same kind takes over the global active reference that the tick
    // timer serves.
    auto first = TurnOnKind("playareabobbler");
    auto second = TurnOnKind("playareabobbler");
    ASSERT_TRUE(first && second);
    Send(*first, "startgame");
    Send(*second, "startgame");
    const std::string firstPlaces = Places(*first);
    const std::string secondPlaces = Places(*second);
    // Four of the bobbler's 75 ms intervals.
    Advance(75 * 4);
    EXPECT_EQ(Places(*first), firstPlaces) << "the first one's timer still ticks, but is ignored";
    EXPECT_NE(Places(*second), secondPlaces);
    // The first area still has a timer id, so it stays still because it is no longer the active
    // one, not because its timer was killed.
    EXPECT_NE(first->GameUpdateTimerID(), 0);

    // TurnOff kills the timer and leaves the active reference; the cells are not turned off.
    second->TurnOff();
    // The weak global still holds the second area, seen through its PlayAreaTimerTarget base.
    EXPECT_EQ(g_ptrActiveBob.lock().get(), static_cast<PlayAreaTimerTarget*>(second.get()));
    EXPECT_TRUE(second->AreaCells().front()->ObjectOn());
    EXPECT_FALSE(second->ObjectOn());
}

TEST_F(PlayAreaTest, StartStopRestartAndTheirMessagesToTheParent)
{
    auto area = TurnOnKind("playareabobbler");
    ASSERT_TRUE(area);
    parent->messages.clear();

    Send(*area, "stopgame"); // stopped already: no "showobj_Play1"
    Send(*area, "restartgame"); // not "startgame": the plain object passes it up
    EXPECT_TRUE(area->Stopped());
    EXPECT_EQ(ParentMessages(), "restartgame");

    // The cells are hidden first so the test can see startgame show them again.
    for (const auto& cell : area->AreaCells())
        cell->Visible(false);
    // Mixed case still starts the game, so the message is matched without regard to letter case.
    Send(*area, "StartGame");
    EXPECT_FALSE(area->Stopped());
    EXPECT_TRUE(area->AreaCells().back()->Visible());
    area->AreaCells().back()->Visible(false);
    Send(*area, "startgame"); // running already: nothing changes
    EXPECT_FALSE(area->AreaCells().back()->Visible());

    // This longer text also stops a running game. It hides the cells, returns the area to
    // "default" and, because the game was running, sends "showobj_Play1" to the parent.
    Send(*area, "pleasestopgamenow");
    EXPECT_TRUE(area->Stopped());
    EXPECT_FALSE(area->AreaCells().front()->Visible());
    EXPECT_EQ(area->CurrentState(), "default");
    EXPECT_EQ(ParentMessages(), "restartgame showobj_Play1");
}

TEST_F(PlayAreaTest, SelectResetsTheCellsOfThePreviousSelectionAndAcceptTakesACellOff)
{
    auto area = TurnOnKind("playareabobbler");
    ASSERT_TRUE(area);
    // AreaCells is indexed from 0, so index 2 is the cell named cell3.
    CellKind& cell3 = *area->AreaCells()[2];
    // A non-default state, so a later reset can be seen.
    cell3.ProcessState("bad");
    // The selection is the text after "select". Because this selection holds a '-', the next
    // select can reset the cell it names.
    Send(*area, "selectcell3-x");
    EXPECT_EQ(area->Selection(), "cell3-x");
    EXPECT_EQ(cell3.CurrentState(), "bad") << "no '-' in the selection before: nothing reset";
    // An upper-case prefix works too. Selecting again puts cell3, named before the '-' of the
    // previous selection, back to "default".
    Send(*area, "SELECTcell5");
    EXPECT_EQ(area->Selection(), "cell5");
    EXPECT_EQ(cell3.CurrentState(), "default");

    // The selection goes in front of pointer actions that reach the object's own scripts.
    Send(*area, "startgame");
    // A point off the field, with the game running, reaches the object's own scripts with the
    // current selection, cell5, in front of the action.
    area->UpdateGameObject(-5, -5, "handmouseover");
    EXPECT_EQ(area->LastAction(), "cell5handmouseovernot");

    parent->messages.clear();
    // Accepting removes the selected cell from Children only, clears the selection and sends
    // nothing to the parent.
    Send(*area, "acceptedcell");
    EXPECT_EQ(area->Selection(), "");
    EXPECT_EQ(area->AreaCells().size(), 30u) << "the bobbler keeps it among its cells";
    EXPECT_FALSE(area->Children().Contains("cell5"));
    EXPECT_EQ(ParentMessages(), "");
}

TEST_F(PlayAreaTest, PointerReachesNeitherTheObjectNorTheGameWhileStopped)
{
    auto area = TurnOnKind("playareablinker");
    ASSERT_TRUE(area);
    auto& breaker = static_cast<PlayAreaObject_Bkr&>(*area);
    // Before startgame neither a hover nor a click is recorded, and the paddle goal stays at its
    // start x of 350.
    area->UpdateGameObject(500, 500, "handmouseover");
    area->UpdateGameObject(500, 500, "handmouseclick");
    EXPECT_EQ(area->LastAction(), "");
    EXPECT_EQ(breaker.Paddle()->XGoal(), 350);

    Send(*area, "startgame");
    area->UpdateGameObject(500, 500, "handmousedown"); // neither a click nor a move
    EXPECT_EQ(area->LastAction(), "");
    // Once the game runs, a hover moves the paddle goal to the pointer's x. Its y stays on the
    // paddle row, 550, even though the pointer is at 500.
    area->UpdateGameObject(500, 500, "handmouseover");
    EXPECT_EQ(area->LastAction(), "handmouseovernot");
    EXPECT_EQ(breaker.Paddle()->XGoal(), 500);
    EXPECT_EQ(breaker.Paddle()->YGoal(), 550);
}

TEST_F(PlayAreaTest, EndGameEmptiesTheFieldOnceAndOnlyTheBobblerShowsItsStartButtonAgain)
{
    struct Case {
        const char* type;
        bool won;
        const char* messages;
    };
    // Each kind is ended once with one outcome and then again with the other; only the first call
    // reports, and only the bobbler sends showobj_Play1 ahead of its result.
    const Case cases[] = {
        { "playareashooter", true, "subgame_won" },
        { "playareabobbler", false, "showobj_Play1 subgame_lost" },
        { "playareablinker", false, "subgame_lost" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto area = TurnOnKind(c.type);
        ASSERT_TRUE(area);
        Send(*area, "startgame");
        parent->messages.clear();
        area->EndGame(c.won);
        area->EndGame(!c.won);
        EXPECT_EQ(ParentMessages(), c.messages);
        EXPECT_TRUE(area->Stopped());
        EXPECT_TRUE(area->AreaCells().empty());
        EXPECT_EQ(area->Children().Count(), 0u);
        EXPECT_NE(area->GameUpdateTimerID(), 0) << "the timer keeps running; its ticks do nothing";
        Send(*area, "startgame");
        EXPECT_TRUE(area->Stopped()) << "no field, no game";

        // The next TurnOn builds a complete new field.
        area->TurnOn();
        EXPECT_FALSE(area->AreaCells().empty());
    }
}

TEST_F(PlayAreaTest, AGameWithNothingToWinDoesNotStartAndSaysSoOnceWithTheFileToLookAt)
{
    // Each states file written below is a state name followed by these lines. "Default" and "Bad"
    // are capitalised, so the lower-case lookups in the reports miss them.
    const std::string states = "\r\nnothing\r\nnormal\r\nnothing\r\n-\r\n-\r\n";
    const struct {
        const char* what;
        const char* type;
        std::vector<std::string> files; // the cells' data files, from cell1data.txt on
        bool remove; // else their states are written in another letter case
        std::string report;
    } cases[] = {
        { "bobbler without its bad cells' files", "playareabobbler",
            { "cell1data", "cell2data", "cell3data", "cell4data", "cell5data", "cell6data" }, true,
            "\\info\\games\\cell6data.txt:0: bobbler 'area' has no bad cell in the state \"default\" (written so, in "
            "lower case), so nothing to win: its game cannot start" },
        { "bobbler with \"Default\"", "playareabobbler",
            { "cell1data", "cell2data", "cell3data", "cell4data", "cell5data", "cell6data" }, false,
            "\\Info\\games\\cell6data_states.txt:1: bobbler 'area' has no bad cell in the state \"default\"" },
        { "breaker without its bricks' files", "playareablinker",
            { "cell1data", "cell2data", "cell3data", "cell4data", "cell5data" }, true,
            "\\info\\games\\cell5data.txt:0: breaker 'area' has no brick with a state \"bad\" (written so, in lower "
            "case) for the ball to mark, so no brick to hide: its game cannot start" },
        { "breaker with \"Bad\"", "playareablinker", { "cell1data", "cell2data", "cell3data", "cell4data", "cell5data" },
            false, "\\Info\\games\\cell5data_states.txt:7: breaker 'area' has no brick with a state \"bad\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both kinds' files are rewritten for every case, which undoes the previous case's
        // removals and rewrites.
        WriteBobblerFiles();
        WriteBreakerFiles();
        // The report names the last file in each list: cell6data for the bobbler and cell5data for
        // the breaker.
        for (const std::string& file : c.files) {
            if (c.remove)
                std::filesystem::remove(folder.Root() / "Info" / "games" / (file + ".txt"));
            else
                folder.Write("Info/games/" + file + "_states.txt", "Default" + states + "Bad" + states);
        }
        // Earlier reports are cleared so the once-only check counts only this case's.
        ClearDataProblems();
        parent->messages.clear();
        auto area = TurnOnArea<PlayAreaObject>(WritePlayArea(c.type));
        ASSERT_TRUE(area);
        // startgame is sent twice to check that the problem is reported only once.
        Send(*area, "startgame");
        Send(*area, "startgame");
        EXPECT_TRUE(area->Stopped());
        // Three 75 ms intervals pass, so any win or loss decided by a tick would show up in the
        // parent's messages.
        Advance(75 * 3);
        EXPECT_EQ(ParentMessages(), "showobj_Play1") << "neither won nor lost";
        const std::string problems = "\n" + Problems();
        EXPECT_NE(problems.find("\n" + c.report), std::string::npos) << problems;
        // The first and last positions of the phrase are equal only when it occurs at most once.
        EXPECT_EQ(problems.find("cannot start"), problems.rfind("cannot start")) << "said once: " << problems;
        area->TurnOff();
    }
}

TEST_F(PlayAreaTest, ChildrenOfItsOwnAreKeptApartAndTheDumpShowsTheGame)
{
    // An extra button object is listed in children.txt, which area.txt names as its eighth line.
    WriteCellData("\\Info\\games\\extra.txt", 10, 10);
    WriteLines("Info/games/extra_object.txt", { "button", "extra", "0", "0", "0", "0", "\\Info\\games\\extra.txt", "nothing", "" });
    WriteLines("Info/games/children.txt", { "\\Info\\games\\extra_object.txt" });
    WritePlayArea("playareabobbler");
    // area.txt is written by hand after WritePlayArea so that this area also loads the children
    // file.
    WriteLines("Info/games/area.txt", { "playareabobbler", "area", "0", "0", "800", "600", "<CurrentDirectory>\\area_data.txt",
                                          "\\Info\\games\\children.txt", "" });
    auto area = TurnOnArea<PlayAreaObject_Bob>("\\Info\\games\\area.txt");
    ASSERT_TRUE(area);
    // The extra object goes to AddedChildren, not to Children, so it is kept apart from the field.
    ASSERT_EQ(area->AddedChildren().size(), 1u);
    EXPECT_EQ(area->AddedChildren()[0]->ObjectName(), "extra");
    EXPECT_FALSE(area->Children().Contains("extra"));
    // The dump is a leading space followed by name=value pairs, and an empty selection prints as
    // "-".
    EXPECT_EQ(area->DumpFields(), " lives=5 stopped=1 phase=1 selection=- ticking=1");

    Send(*area, "selectcell1-b");
    Send(*area, "startgame");
    EXPECT_EQ(area->DumpFields(), " lives=5 stopped=0 phase=1 selection=cell1-b ticking=1");
}

TEST_F(PlayAreaTest, CellsLoadFromTheGameFolderAsDefaultAndTakeOnlyAWholeResetMessage)
{
    auto cell = std::make_shared<CellObject_Blinker>();
    std::int16_t width = 300;
    std::int16_t height = 300;
    // The width variable starts at 300 and LoadObject writes the cell's own width, 40, back into
    // it. The preferences text does not change the state or visibility.
    cell->LoadObject("cell1", "cell9", "\\Info\\games\\cell1data.txt", 1, parent, width, height, "nothing",
        "state_bad visible_off", 0);
    EXPECT_EQ(cell->CurrentState(), "default") << "its preferences are \"unused\"";
    EXPECT_TRUE(cell->Visible());
    EXPECT_EQ(width, 40);
    cell->TurnOn();

    struct Case {
        const char* message;
        const char* state;
    };
    // Only the whole word "reset", in any letter case, resets the cell; "resetall" leaves it bad,
    // and changestate_default sets the state by name.
    const Case cases[] = { { "RESET", "default" }, { "resetall", "bad" }, { "changestate_default", "default" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        cell->ProcessState("bad");
        Send(*cell, c.message);
        EXPECT_EQ(cell->CurrentState(), c.state);
    }
    // A cell keeps no children and is not turned off by anyone.
    cell->AddChildObject(std::make_shared<CellObject_Bobbler>());
    cell->TurnOff();
    EXPECT_EQ(cell->Children().Count(), 0u);
    EXPECT_TRUE(cell->ObjectOn());
}

} // namespace
} // namespace bc
