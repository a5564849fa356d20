/*
 * Tests one board tick, UpdateGameData, on boards built by the shared fixture. Each traveller
 * moves by its velocity, then the piece it touches applies its rule: the rule may move it, turn
 * it, change its state or layers, stop it with a system beep, end the run or solve the board. The
 * PuzzleTickTest fixture counts beeps between calls and tells whether the board's update timer is
 * set. startpuzzle sets that timer, and some stopping rules clear it. The expected positions
 * follow from cells 48 pixels apart, with cell (3,3) at (267,234), and from pipes that put the
 * traveller 58 pixels past their own corner.
 */
#include "puzzle/PuzzleObject.h"

#include "platform/sound/SystemBeep.h"
#include "support/PuzzleBoardFixture.h"

#include <gtest/gtest.h>

// One tick of the board: the travellers' moves, the contact rules, the goal
// tests and the success sequence.
namespace bc {
namespace {

using test::PieceSpec;
using test::Point;
using test::PositionOf;
using test::PuzzleBoardTest;

// Adds beep counting and a running check to the board fixture. The beep count is global, so it is
// kept as a difference from the count seen last.
class PuzzleTickTest : public PuzzleBoardTest {
protected:
    // The beeps since the last call.
    std::uint64_t Beeps()
    {
        // Subtracting the count seen at the last call, or at construction, leaves only the beeps
        // since then. The stored count is then moved up to the current one.
        const std::uint64_t beeps = platform::SystemBeepCount() - m_nBeepsSeen;
        m_nBeepsSeen = platform::SystemBeepCount();
        return beeps;
    }
    // A nonzero timer ID means the tick timer is set and the puzzle is running.
    bool Running() const { return board->PuzzleUpdateTimerID() != 0; }

private:
    // Initialised when the fixture is made, so beeps from earlier tests are not counted.
    std::uint64_t m_nBeepsSeen = platform::SystemBeepCount();
};

// A traveller at (267, 234) moving right by 10 meets the piece to its right
// at (315, 234); one moving down meets the piece below it at (267, 282).
TEST_F(PuzzleTickTest, EachContactRuleActsOnTheTravellerThatTouchesThePiece)
{
    // Describes one traveller at cell (3,3), with the given state and velocity, meeting one piece.
    // movable defaults to false, and only the last case sets it.
    struct Case {
        const char* what;
        const char* touched;
        const char* state;
        Point velocity;
        Point expectedPosition;
        const char* expectedState;
        Point expectedVelocity;
        std::uint64_t beeps;
        bool running;
        bool celebrated;
        bool movable = false;
    };
    // In the lpipe row, 267 plus 10 is 277, which reaches the pipe at 315. The pipe puts the
    // traveller at 315 plus 58, which is 373, still heading right. A converter in place changes
    // only the state, so the traveller ends at 277. A stop also leaves it at 277, but with zero
    // velocity and one beep. RIGHTMIRROR and Blue show that types and states compare without
    // regard to case.
    const Case cases[] = {
        { "lpipe", "lpipe", "solid", { 10, 0 }, { 373, 234 }, "solid", { 10, 0 }, 0, true, true },
        { "lpipe from above", "lpipe", "gas", { 0, 10 }, { 325, 282 }, "gas", { 10, 0 }, 0, true, true },
        { "reverselpipe", "reverselpipe", "solid", { 10, 0 }, { 315, 292 }, "solid", { 0, 10 }, 0, true, true },
        { "spipe", "spipe", "solid", { 10, 0 }, { 315, 176 }, "solid", { 0, -10 }, 0, true, true },
        { "leftmirror", "leftmirror", "red", { 0, 10 }, { 325, 282 }, "red", { 10, 0 }, 0, true, true },
        { "rightmirror", "RIGHTMIRROR", "red", { 10, 0 }, { 315, 292 }, "red", { 0, 10 }, 0, true, true },
        { "melts solid", "solidtoliquidpipe", "solid", { 10, 0 }, { 373, 234 }, "liquid", { 10, 0 }, 0, true, false },
        { "melter meets liquid", "solidtoliquidpipe", "liquid", { 10, 0 }, { 277, 234 }, "liquid", { 0, 0 }, 1, false, false },
        { "boiler meets solid", "liquidtogaspipe", "solid", { 10, 0 }, { 277, 234 }, "solid", { 0, 0 }, 1, false, false },
        { "condenses in place", "gastoliquidpipe", "gas", { 10, 0 }, { 277, 234 }, "liquid", { 10, 0 }, 0, true, false },
        { "condenser meets solid", "gastoliquidpipe", "solid", { 10, 0 }, { 277, 234 }, "solid", { 0, 0 }, 1, true, false },
        { "freezes in place", "liquidtosolidpipe", "liquid", { 0, 10 }, { 267, 244 }, "solid", { 0, 10 }, 0, true, false },
        { "freezer meets gas", "liquidtosolidpipe", "gas", { 10, 0 }, { 277, 234 }, "gas", { 0, 0 }, 1, true, false },
        { "solid at solidobstacle", "solidobstacle", "solid", { 10, 0 }, { 277, 234 }, "solid", { 0, 0 }, 1, false, false },
        { "liquid passes solidobstacle", "solidobstacle", "liquid", { 10, 0 }, { 277, 234 }, "liquid", { 10, 0 }, 0, true, false },
        { "liquid at solidliquidobstacle", "solidliquidobstacle", "liquid", { 10, 0 }, { 277, 234 }, "liquid", { 0, 0 }, 1, false, false },
        { "gas passes solidliquidobstacle", "solidliquidobstacle", "gas", { 10, 0 }, { 277, 234 }, "gas", { 10, 0 }, 0, true, false },
        { "allobstacle", "allobstacle", "gas", { 10, 0 }, { 277, 234 }, "gas", { 0, 0 }, 1, false, false },
        { "obstacle", "obstacle", "gas", { 10, 0 }, { 277, 234 }, "gas", { 0, 0 }, 1, true, false },
        { "obstaclerock", "obstaclerock", "gas", { 10, 0 }, { 277, 234 }, "gas", { 0, 0 }, 1, true, false },
        { "AllBlocker", "AllBlocker", "blue", { 10, 0 }, { 277, 234 }, "blue", { 0, 0 }, 1, true, false },
        { "blue light passes a BlueBlocker", "BlueBlocker", "Blue", { 10, 0 }, { 277, 234 }, "Blue", { 10, 0 }, 0, true, false },
        { "yellow light at a BlueBlocker", "BlueBlocker", "yellow", { 10, 0 }, { 277, 234 }, "yellow", { 0, 0 }, 1, true, false },
        { "red light at a YellowBlocker", "YellowBlocker", "red", { 10, 0 }, { 277, 234 }, "red", { 0, 0 }, 1, true, false },
        { "red light passes a RedBlocker", "RedBlocker", "red", { 10, 0 }, { 277, 234 }, "red", { 10, 0 }, 0, true, false },
        { "colour adders do nothing", "BlueAdder", "red", { 10, 0 }, { 277, 234 }, "red", { 10, 0 }, 0, true, false },
        { "unknown types do nothing", "rock", "red", { 10, 0 }, { 277, 234 }, "red", { 10, 0 }, 0, true, false },
        { "a movable traveller meets nothing", "allobstacle", "gas", { 10, 0 }, { 277, 234 }, "gas", { 10, 0 }, 0, true,
            false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A traveller moving down meets a piece at (3,4), and one moving right meets a piece at
        // (4,3).
        const bool down = c.velocity.y > 0;
        PieceSpec traveller { "matter", 3, 3, c.state, c.velocity.x, c.velocity.y, c.movable };
        BuildBoard({ traveller, { c.touched, down ? 3 : 4, down ? 4 : 3 } });
        // Starting sets the timer, so Running() afterwards shows whether the rule ended the run.
        Send("startpuzzle");
        // Both are read once here to drop what building and starting produced, so the checks below
        // see only this tick.
        Beeps();
        Celebrated();
        board->UpdateGameData();
        EXPECT_EQ(PositionOf(Piece(1)), c.expectedPosition);
        EXPECT_EQ(Record(1).m_strState, c.expectedState);
        EXPECT_EQ((Point { Record(1).m_nVelocityX, Record(1).m_nVelocityY }), c.expectedVelocity);
        EXPECT_EQ(Beeps(), c.beeps);
        EXPECT_EQ(Running(), c.running);
        EXPECT_EQ(Celebrated(), c.celebrated);
    }
}

// Positions are set by hand, off the grid. 270 plus 10 reaches the boiler at 300, which sends the
// traveller out at 300 plus 58, which is 358, and turns the liquid into gas.
TEST_F(PuzzleTickTest, LiquidThroughABoilerAtX300LeavesAsGasFrom358)
{
    BuildBoard({ { "matter", 0, 0, "liquid", 10, 0 }, { "liquidtogaspipe", 0, 0 } });
    Piece(1).xpos(270);
    Piece(1).ypos(200);
    Piece(2).xpos(300);
    Piece(2).ypos(200);
    board->UpdateGameData();
    EXPECT_EQ(PositionOf(Piece(1)), (Point { 358, 200 }));
    EXPECT_EQ(Record(1).m_strState, "gas");
    EXPECT_EQ(Record(1).m_nVelocityX, 10);
}

TEST_F(PuzzleTickTest, APositionChangedByARuleCountsForTheRestOfTheTick)
{
    // The pipe sends the traveller on to the obstacle two cells further within the same tick.
    BuildBoard({ { "matter", 3, 3, "solid", 10, 0 }, { "lpipe", 4, 3 }, { "obstacle", 6, 3 } });
    // Trace: 267 plus 10 is 277, and the lpipe at 315 sends the traveller to 373. At 373 it
    // already touches the obstacle at (411,234), so that stop beeps once, zeroes the velocity and
    // leaves the traveller at 373.
    board->UpdateGameData();
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(Record(1).m_nVelocityX, 0);
    EXPECT_EQ(PositionOf(Piece(1)), (Point { 373, 234 }));
}

TEST_F(PuzzleTickTest, AStoppedTravellerBeepsOnEveryTickWhileThePuzzleRuns)
{
    BuildBoard({ { "light", 3, 3, "yellow", 10, 0 }, { "BlueBlocker", 4, 3 } });
    Send("startpuzzle");
    // The yellow light halts at the blue blocker and beeps on each tick. Five beeps in 500 ms
    // means one tick every 100 ms of the fixture's clock.
    timers.AdvanceMs(clock, 500);
    EXPECT_EQ(Beeps(), 5u);
    EXPECT_TRUE(Running());
    Send("stoppuzzle");
    // After stoppuzzle the timer no longer fires, so the stopped light no longer beeps.
    timers.AdvanceMs(clock, 500);
    EXPECT_EQ(Beeps(), 0u);
}

TEST_F(PuzzleTickTest, AConverterInPlaceMeetsTheTravellerAgainInItsNewState)
{
    BuildBoard({ { "matter", 3, 3, "gas", 10, 0 }, { "gastoliquidpipe", 4, 3 } });
    // On the first tick the traveller moves from 267 to 277, and the gas turns liquid in place
    // without stopping.
    board->UpdateGameData();
    EXPECT_EQ(Record(1).m_strState, "liquid");
    EXPECT_EQ(Beeps(), 0u);
    // On the second tick the traveller moves on to 287 before the same converter meets it again.
    // It is now liquid, so the converter stops it with one beep.
    board->UpdateGameData();
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(Record(1).m_nVelocityX, 0);
    EXPECT_EQ(PositionOf(Piece(1)), (Point { 287, 234 }));
}

// A factory adds its own layer and a filter removes its own layer. A change is celebrated, and
// with or without a change the tick ends at that piece, so the light keeps velocity 10 and never
// beeps.
TEST_F(PuzzleTickTest, FactoriesAndFiltersChangeLayersAndEndTheTick)
{
    struct Case {
        const char* touched;
        std::vector<std::string> layers;
        std::vector<std::string> expected;
        bool celebrated;
    };
    // afactory adds a on top of [a,b], because only a repeat of the top layer is refused. bfactory
    // on [a,b] would repeat the top b, so nothing changes and nothing is celebrated. redfilter
    // removes only the first red of [blue,red,red].
    const Case cases[] = {
        { "afactory", { "a", "b" }, { "a", "b", "a" }, true },
        { "bfactory", { "a", "b" }, { "a", "b" }, false },
        { "afactory", {}, { "a" }, true },
        { "redfilter", { "blue", "red", "red" }, { "blue", "red" }, true },
        { "redfilter", { "blue" }, { "blue" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.touched) + " on " + testing::PrintToString(c.layers));
        // The obstacle lies in the same cell: the tick ends before it is met.
        BuildBoard({ { "light", 3, 3, "blue", 10, 0 }, { c.touched, 4, 3 }, { "obstacle", 4, 3 } });
        // Layers that factories made may repeat, which a puzzle file cannot give.
        for (const std::string& layer : c.layers)
            Record(1).m_ptrLayers.Add(variable { layer, layer, {} });
        Celebrated();
        Beeps();
        board->UpdateGameData();
        std::vector<std::string> layers;
        for (const auto& entry : Record(1).m_ptrLayers)
            layers.push_back(entry.item.m_strName);
        EXPECT_EQ(layers, c.expected);
        EXPECT_EQ(Celebrated(), c.celebrated);
        EXPECT_EQ(Beeps(), 0u);
        EXPECT_EQ(Record(1).m_nVelocityX, 10);
    }
}

TEST_F(PuzzleTickTest, GoalsCompareLayersInOrderOnlyWhenOrdered)
{
    struct Case {
        const char* subtype;
        std::vector<std::string> traveller;
        bool solved;
    };
    // ordered needs the same layers in the same order. none accepts any order and ignores case, as
    // [B,A] shows, but the count must match, so [a] and [a,b,c] fail.
    const Case cases[] = {
        { "ordered", { "a", "b" }, true },
        { "ordered", { "b", "a" }, false },
        { "ORDERED", { "a" }, false },
        { "none", { "a", "b" }, true },
        { "none", { "B", "A" }, true },
        { "none", { "a" }, false },
        { "none", { "a", "b", "c" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.subtype) + " " + testing::PrintToString(c.traveller));
        PieceSpec traveller { "matter", 3, 3, "gas", 10, 0 };
        traveller.layers = c.traveller;
        // This goal sits at (315,234), right of the traveller.
        PieceSpec goal { "goal", 4, 3 };
        goal.subtype = c.subtype;
        goal.layers = { "a", "b" };
        BuildBoard({ traveller, goal });
        Send("startpuzzle");
        parent->messages.clear();
        Beeps();
        board->UpdateGameData();
        // Every goal contact ends the run with the traveller sitting on the goal.
        EXPECT_EQ(PositionOf(Piece(1)), (Point { 315, 234 }));
        EXPECT_EQ(Record(1).m_nVelocityX, 0);
        EXPECT_FALSE(Running());
        EXPECT_EQ(Beeps(), 1u);
        // A solved board hides itself and sends the parent its messages. An unsolved goal contact
        // sends none.
        EXPECT_EQ(!board->Visible(), c.solved);
        EXPECT_EQ(parent->messages.empty(), !c.solved);
    }
    // Two records with no layers match under both rules.
    PuzzlePieceMemento none;
    EXPECT_TRUE(PuzzleObject::LayersMatchInOrder(none, none));
    EXPECT_TRUE(PuzzleObject::LayersMatchAnyOrder(none, none));
}

// Records which messages reach the parent, and whether the board showed then.
struct WatchingParent : test::RecordingReceiver {
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override
    {
        RecordingReceiver::HandleMessage(message, sender, verifyMode, isValid);
        // A null sender counts as not shown.
        boardShown.push_back(sender && sender->Visible());
    }
    std::vector<bool> boardShown;
};

TEST_F(PuzzleTickTest, ASolvedPuzzleTellsThePatientOncePerTurnOnAndShowsTheInvention)
{
    auto watching = std::make_shared<WatchingParent>();
    parent = watching;
    // The board named puzzle07 addresses invention7 in its messages.
    BuildBoard({ { "light", 3, 3, "red", 10, 0 }, { "goal", 4, 3 } }, "puzzle07");
    board->UpdateGameData();
    EXPECT_TRUE(Celebrated());
    const std::vector<std::string> first { "totype_patient_incrementstate", "totype_patient_rundoctorstate",
        "showobj_invention7", "showobj_invention7", "hideobj_start", "toobj_invention7_specialeffect_fireworks" };
    EXPECT_EQ(watching->messages, first);
    // The board is still shown for the first three messages and is already hidden from the second
    // showobj on.
    EXPECT_EQ(watching->boardShown, (std::vector<bool> { true, true, true, false, false, false }));

    watching->messages.clear();
    // After a reset, the board is solved again in the same turn-on. Every message but the
    // patient's incrementstate comes back, so the patient is told only once.
    Send("resetpuzzle");
    board->UpdateGameData();
    EXPECT_EQ(watching->messages, std::vector<std::string>(first.begin() + 1, first.end()));

    // Turning the board off and on again lets the next solve tell the patient again.
    board->TurnOff();
    board->TurnOn();
    watching->messages.clear();
    Send("resetpuzzle");
    board->UpdateGameData();
    EXPECT_EQ(watching->messages, first);
}

TEST_F(PuzzleTickTest, TravellersStopAtTheEdgeOfTheCoordinateRange)
{
    BuildBoard({ { "matter", 3, 3, "gas", 10, -10 } });
    Piece(1).xpos(32760);
    Piece(1).ypos(-32765);
    // Moving (32760,-32765) by (10,-10) would give (32770,-32775). Both coordinates are held at
    // the signed 16-bit limits instead.
    board->UpdateGameData();
    EXPECT_EQ(PositionOf(Piece(1)), (Point { 32767, -32768 }));
}

// AddLayer compares only with the top layer and ignores case. A after a is refused, and a after b
// is taken, giving [a,b,a]. RemoveLayer drops the first a, leaving [b,a], and Item counts from 1.
// Removing an absent layer returns false.
TEST(PuzzlePieceMementoLayers, AddLayerRefusesOnlyTheTopLayerAndRemoveLayerTakesTheFirst)
{
    PuzzlePieceMemento record;
    EXPECT_TRUE(record.AddLayer("a"));
    EXPECT_FALSE(record.AddLayer("A"));
    EXPECT_TRUE(record.AddLayer("b"));
    EXPECT_TRUE(record.AddLayer("a"));
    EXPECT_TRUE(record.RemoveLayer("a"));
    ASSERT_EQ(record.m_ptrLayers.Count(), 2u);
    EXPECT_EQ(record.m_ptrLayers.Item(1).m_strName, "b");
    EXPECT_EQ(record.m_ptrLayers.Item(2).m_pValue, "a");
    EXPECT_FALSE(record.RemoveLayer("c"));
}

} // namespace
} // namespace bc
