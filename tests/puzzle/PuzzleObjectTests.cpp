/*
 * Checks PuzzleObject through the PuzzleBoardTest fixture, which writes a board descriptor, a
 * puzzle file and piece data into a test folder and builds the board from them. Tests cover how
 * records become pieces, snapshots and live records, and how the 12 by 8 grid of 48-pixel cells
 * sits beside the board edge at (75, 90). They also cover how the update timer is started and
 * stopped and shared through g_ptrActivePuzzle, reset and turning on or off, dump lines, and how
 * faults in puzzle files are reported. PuzzleFileProblems adds helpers that rebuild from edited
 * file lines and render each data problem as "file:line: message".
 */
#include "puzzle/PuzzleObject.h"

#include "harness/GameDump.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "support/PuzzleBoardFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

// The board's loading, cells, timer messages, reset, turning on and off, its
// dump lines, and what bad puzzle data is reported as.
namespace bc {
namespace {

using test::PieceSpec;
using test::PuzzleBoardTest;

// Grid (0, 0) lands at the first cell (123, 90), and (11, 7) lands at 123 + 11*48 = 651, 90 + 7*48
// = 426.
TEST_F(PuzzleBoardTest, LoadsEachRecordIntoAPieceItsSnapshotAndItsLiveRecord)
{
    PieceSpec water { "matter", 0, 0, "liquid", 10, -3 };
    water.layers = { "red", "blue" };
    PieceSpec goal { "goal", 11, 7 };
    goal.subtype = "ordered";
    goal.layers = { "red" };
    BuildBoard({ water, goal });

    ASSERT_EQ(board->Pieces().size(), 2u);
    EXPECT_EQ(board->PieceCount(), 2);
    EXPECT_EQ(board->HeaderLines()[0], "puzzle");
    EXPECT_EQ(board->HeaderLines()[3], "12");
    struct Expected {
        const char* name;
        const char* type;
        int x, y;
    };
    const Expected expected[] = { { "puzzlepiece1", "matter", 123, 90 }, { "puzzlepiece2", "goal", 651, 426 } };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].name);
        GameObject& piece = Piece(i + 1);
        EXPECT_EQ(piece.ObjectName(), expected[i].name);
        EXPECT_EQ(piece.ObjectType(), expected[i].type);
        EXPECT_EQ(piece.CurrentState(), expected[i].type);
        EXPECT_EQ(piece.xpos(), expected[i].x);
        EXPECT_EQ(piece.ypos(), expected[i].y);
        EXPECT_EQ(piece.width(), 48);
        // The live record is a copy of the snapshot without the type.
        const PuzzlePieceMemento& snapshot = board->Snapshots().at(i);
        EXPECT_EQ(snapshot.m_strType, expected[i].type);
        EXPECT_EQ(snapshot.m_strName, expected[i].name);
        // Loading leaves the type out of the live record while the snapshot keeps it, and the two
        // are distinct objects.
        EXPECT_EQ(Record(i + 1).m_strType, "");
        EXPECT_NE(&Record(i + 1), &snapshot);
    }
    const PuzzlePieceMemento& record = Record(1);
    EXPECT_EQ(record.m_nVelocityX, 10);
    EXPECT_EQ(record.m_nVelocityY, -3);
    EXPECT_EQ(record.m_strState, "liquid");
    // The record's position is the board edge (75, 90) plus the record's own x and y fields,
    // unlike the piece, whose position comes from its grid cell.
    EXPECT_EQ(record.m_nXPos, 75);
    EXPECT_EQ(record.m_nYPos, 90);
    EXPECT_EQ(record.m_nTemperature, 20);
    EXPECT_EQ(record.m_strTag, "tag");
    ASSERT_EQ(record.m_ptrLayers.Count(), 2u);
    // Item counts from 1: Item(2) is the second layer named, "blue".
    EXPECT_EQ(record.m_ptrLayers.Item(2).m_pValue, "blue");
    EXPECT_EQ(Record(2).m_strSubType, "ordered");
    EXPECT_TRUE(Reports().empty());
}

// Halves round to even: 75 + 0.5 = 75.5 gives 76, and 90 + 1.5 = 91.5 gives 92.
TEST_F(PuzzleBoardTest, PositionsAddTheBoardEdgeBeforeRoundingHalvesToEven)
{
    std::vector<std::string> lines = test::PuzzleFileLines({ { "rock", 2, 3 } });
    // Record line j (x) and k (y) of the first record: 0.5 + 75 rounds to 76, 1.5 + 90 to 92.
    lines[6 + 9] = "0.5";
    lines[6 + 10] = "1.5";
    test::WriteLines(folder, kPuzzleFile, lines);
    BuildBoardFrom(WriteBoard());
    EXPECT_EQ(Record(1).m_nXPos, 76);
    EXPECT_EQ(Record(1).m_nYPos, 92);
    // The piece itself ignores those fields and sits on grid (2, 3): 123 + 96 = 219, 90 + 144 =
    // 234.
    EXPECT_EQ(Piece(1).xpos(), 123 + 2 * 48);
    EXPECT_EQ(Piece(1).ypos(), 90 + 3 * 48);
}

// A cell's right and bottom edges are exclusive. (170, 137) is still cell 0, (171, 90) is cell 1,
// (123, 138) starts the second row at cell 12, and (698, 473) is the last cell, 95.
TEST_F(PuzzleBoardTest, CellsTileTheGridAndAnEdgeBelongsToTheRightOrLowerCell)
{
    BuildBoard({});
    ASSERT_EQ(board->Cells().size(), 96u);
    const Region& first = board->Cells().front();
    const Region& last = board->Cells().back();
    EXPECT_EQ((std::vector<int> { first.X1, first.Y1, first.X2, first.Y2 }), (std::vector<int> { 123, 90, 171, 138 }));
    EXPECT_EQ((std::vector<int> { last.X1, last.Y1, last.X2, last.Y2 }), (std::vector<int> { 651, 426, 699, 474 }));
    const struct {
        int x, y;
        int cell;
    } points[] = { { 123, 90, 0 }, { 170, 137, 0 }, { 171, 90, 1 }, { 123, 138, 12 }, { 698, 473, 95 } };
    for (const auto& point : points) {
        board->FindHoveredCell(point.x, point.y);
        EXPECT_EQ(board->HoveredCellIndex(), point.cell) << point.x << "," << point.y;
    }
}

// "nothing" and "UNUSED" alike, whatever their case, skip the puzzle file. The edge is then (0,
// 0), and the first cell starts one cell width to the right at x 48.
TEST_F(PuzzleBoardTest, WithoutAPuzzleFileTheCellsStartAtTheLeftEdge)
{
    for (const char* line : { "nothing", "UNUSED" }) {
        BuildBoardFrom(WriteBoard("Puzzle1", line));
        EXPECT_TRUE(board->Pieces().empty());
        EXPECT_EQ(board->BoardLeft(), 0);
        ASSERT_EQ(board->Cells().size(), 96u);
        EXPECT_EQ(board->Cells().front().X1, 48);
        EXPECT_EQ(board->Cells().front().Y1, 0);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PuzzleBoardTest, AnEmptyOrMissingPuzzleFileStillSetsTheBoardEdges)
{
    // Only "nothing" and "unused" skip the puzzle file: an empty line is a
    // file that cannot be read, which leaves the cells at (123, 90) all the same.
    for (const char* line : { "", "  ", "\\Info\\Puzzles\\Missing.txt" }) {
        SCOPED_TRACE(std::string("'") + line + "'");
        BuildBoardFrom(WriteBoard("Puzzle1", line));
        EXPECT_TRUE(board->Pieces().empty());
        EXPECT_EQ(board->BoardLeft(), 75);
        EXPECT_EQ(board->BoardTop(), 90);
        // Pointing at the first cell's corner is shown in the dump as hovered cell 0,0.
        board->UpdateGameObject(123, 90, "handmouseover");
        EXPECT_NE(board->DumpFields().find(" hovered=0,0"), std::string::npos) << board->DumpFields();
    }
}

// Under Easy difficulty, in any letter case, the leading \Info folder is read as \InfoEasy, and
// <objectname> is replaced by the board's name in any case. The Easy file holds two rocks and the
// normal file one, so the piece count shows which was read.
TEST_F(PuzzleBoardTest, EasyModeReadsTheFirstInfoAsInfoEasy)
{
    test::WriteLines(folder, "\\Info\\Puzzles\\Puzzle1.txt", test::PuzzleFileLines({ { "rock" } }));
    test::WriteLines(folder, "\\InfoEasy\\Puzzles\\Puzzle1.txt", test::PuzzleFileLines({ { "rock" }, { "rock" } }));
    const struct {
        const char* difficulty;
        const char* line;
        std::size_t pieces;
    } cases[] = {
        { "Normal", "\\Info\\Puzzles\\<objectname>.txt", 1 },
        { "Easy", "\\Info\\Puzzles\\<objectname>.txt", 2 },
        { "easy", "\\info\\Puzzles\\<OBJECTNAME>.txt", 2 },
        // Macros are expanded after the replacement, so their folders stay.
        { "Easy", "<PreviousDirectory>\\Puzzles\\Puzzle1.txt", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.difficulty) + " " + c.line);
        // The difficulty is a global and is set before each build.
        g_strDifficulty = c.difficulty;
        BuildBoardFrom(WriteBoard("Puzzle1", c.line));
        EXPECT_EQ(board->Pieces().size(), c.pieces);
    }
}

// Both the prefixed upper-case message and the plain one start the board, and starting twice
// leaves one live timer. The traveller starts at grid column 1, x 171. In 350 ms it gets three 100
// ms ticks at velocity 10, reaching 201.
TEST_F(PuzzleBoardTest, StartingTwiceLeavesOneTimerThatMovesTravellersEvery100Ms)
{
    BuildBoard({ { "matter", 1, 1, "solid", 10, 0 } });
    Send("toobj_puzzle1_STARTPUZZLE");
    const std::int16_t first = board->PuzzleUpdateTimerID();
    ASSERT_NE(first, 0);
    Send("startpuzzle");
    EXPECT_EQ(timers.LiveCount(), 1u);
    // Either the first id is no longer live or it is still the board's current id, so a restart
    // never leaves an old timer running beside a new one.
    EXPECT_FALSE(timers.IsLive(first) && first != board->PuzzleUpdateTimerID());
    timers.AdvanceMs(clock, 350);
    EXPECT_EQ(Piece(1).xpos(), 171 + 30);

    Send("stoppuzzle");
    EXPECT_EQ(board->PuzzleUpdateTimerID(), 0);
    EXPECT_EQ(timers.LiveCount(), 0u);
    EXPECT_TRUE(g_ptrActivePuzzle.expired());
    // After stopping, further time moves nothing.
    timers.AdvanceMs(clock, 300);
    EXPECT_EQ(Piece(1).xpos(), 171 + 30);
}

// Both boards are started, but in 200 ms only the second moves, by two ticks of 10 from 171 to
// 191. The first stays at 171.
TEST_F(PuzzleBoardTest, OnlyTheBoardStartedLastTicks)
{
    BuildBoard({ { "matter", 1, 1, "solid", 10, 0 } }, "Puzzle1");
    auto first = board;
    BuildBoard({ { "matter", 1, 1, "solid", 10, 0 } }, "Puzzle2");
    auto second = board;
    bool isValid = false;
    first->HandleMessage("startpuzzle", nullptr, false, isValid);
    second->HandleMessage("startpuzzle", nullptr, false, isValid);
    timers.AdvanceMs(clock, 200);
    EXPECT_EQ(first->Pieces()[0]->xpos(), 171);
    EXPECT_EQ(second->Pieces()[0]->xpos(), 191);
    // Turning a board off kills its timer and ends its ticks.
    second->TurnOff();
    EXPECT_EQ(second->PuzzleUpdateTimerID(), 0);
    EXPECT_TRUE(g_ptrActivePuzzle.expired());
}

// Whichever of three ways stops the first board, only that board's timer id clears, and
// g_ptrActivePuzzle still names the second board. The second gets one tick before the stop and two
// after, 171 + 30.
TEST_F(PuzzleBoardTest, StoppingABoardThatIsNoLongerActiveLeavesTheActiveOneTicking)
{
    const struct {
        const char* what;
        std::function<void(PuzzleObject&)> stop;
    } cases[] = {
        { "stoppuzzle", [](PuzzleObject& b) { bool isValid = false; b.HandleMessage("stoppuzzle", nullptr, false, isValid); } },
        { "resetpuzzle", [](PuzzleObject& b) { bool isValid = false; b.HandleMessage("resetpuzzle", nullptr, false, isValid); } },
        { "TurnOff", [](PuzzleObject& b) { b.TurnOff(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = BuildBoard({ { "matter", 1, 1, "solid", 10, 0 } }, "Puzzle1");
        auto second = BuildBoard({ { "matter", 1, 1, "solid", 10, 0 } }, "Puzzle2");
        bool isValid = false;
        first->HandleMessage("startpuzzle", nullptr, false, isValid);
        second->HandleMessage("startpuzzle", nullptr, false, isValid);
        timers.AdvanceMs(clock, 100);
        c.stop(*first);
        EXPECT_EQ(first->PuzzleUpdateTimerID(), 0);
        // g_ptrActivePuzzle holds PuzzleTimerTarget, so the board pointer is converted to that
        // base before the addresses are compared.
        EXPECT_EQ(g_ptrActivePuzzle.lock().get(), static_cast<PuzzleTimerTarget*>(second.get()));
        timers.AdvanceMs(clock, 200);
        EXPECT_EQ(second->Pieces()[0]->xpos(), 171 + 30) << "the second board's traveller goes on";
        second->TurnOff();
        EXPECT_TRUE(g_ptrActivePuzzle.expired());
    }
}

// The ice traveller at grid (1, 2) starts at (171, 186), and the light at (2, 4) at (219, 282).
// The movable rock at (5, 5) spans (363, 330) to (411, 378), so the click at (400, 350) lands on
// it. The later hover at (410, 300) carries it there.
TEST_F(PuzzleBoardTest, ResetPutsTravellersBackAndLeavesEveryOtherPiece)
{
    PieceSpec ice { "matter", 1, 2, "solid", 10, 0 };
    ice.layers = { "a" };
    BuildBoard({ ice, { "light", 2, 4, "blue", 0, 10 }, { "rock", 5, 5, "none", 0, 0, true } });
    Send("startpuzzle");
    timers.AdvanceMs(clock, 300);
    Record(1).m_strState = "gas";
    Record(1).AddLayer("b");
    Record(1).m_nVelocityX = 0;
    board->UpdateGameObject(400, 350, "handmouseclick"); // picks up the movable rock
    ASSERT_TRUE(board->Carrying());
    board->UpdateGameObject(410, 300, "handmouseover");

    Send("resetpuzzle");
    EXPECT_EQ(board->PuzzleUpdateTimerID(), 0);
    EXPECT_EQ((std::pair<int, int> { Piece(1).xpos(), Piece(1).ypos() }), (std::pair<int, int> { 171, 186 }));
    EXPECT_EQ((std::pair<int, int> { Piece(2).xpos(), Piece(2).ypos() }), (std::pair<int, int> { 219, 282 }));
    // State, velocity and layers all return to the snapshot's values, undoing the edits made after
    // the ticks.
    EXPECT_EQ(Record(1).m_strState, "solid");
    EXPECT_EQ(Record(1).m_nVelocityX, 10);
    ASSERT_EQ(Record(1).m_ptrLayers.Count(), 1u);
    // The copy back carries the type, which the load left out of the live record.
    EXPECT_EQ(Record(1).m_strType, "matter");
    // The carried rock stays where the pointer left it, no longer carried.
    EXPECT_EQ((std::pair<int, int> { Piece(3).xpos(), Piece(3).ypos() }), (std::pair<int, int> { 410, 300 }));
    EXPECT_FALSE(board->Carrying());
    EXPECT_EQ(board->CarriedPiece(), nullptr);
    EXPECT_EQ(board->HoveredCell(), nullptr);

    // A pointer-over message of this kind arms placing, and a second reset clears it.
    board->UpdateGameObject(600, 150, "lpipemouseover");
    ASSERT_TRUE(board->Placing());
    Send("resetpuzzle");
    EXPECT_FALSE(board->Placing());
}

TEST_F(PuzzleBoardTest, TurningOnClearsCarryingAndTheSentPatientStateButNotPlacing)
{
    // The rock at grid (3, 3) covers (267, 234) to (315, 282), under the click at (280, 250). The
    // traveller and the goal share cell (0, 0).
    BuildBoard({ { "rock", 3, 3, "none", 0, 0, true }, { "matter", 0, 0, "solid" }, { "goal", 0, 0 } });
    board->UpdateGameObject(280, 250, "handmouseclick");
    ASSERT_TRUE(board->Carrying());
    board->UpdateGameData(); // the traveller sits on an empty goal: solved
    ASSERT_TRUE(board->PatientStateSent());
    board->TurnOff();
    board->UpdateGameObject(280, 250, "lpipemouseover"); // carrying: the piece follows, nothing is armed
    // Turning on clears carrying and the sent patient state, so the next pointer-over arms placing
    // instead of moving a carried piece. Placing then survives a further off and on.
    board->TurnOn();
    board->UpdateGameObject(280, 250, "lpipemouseover");
    EXPECT_FALSE(board->Carrying());
    EXPECT_FALSE(board->PatientStateSent());
    EXPECT_TRUE(board->Placing());
    board->TurnOff();
    board->TurnOn();
    EXPECT_TRUE(board->Placing());
}

TEST_F(PuzzleBoardTest, PiecesAreNotDrawnOnEitherPath)
{
    BuildBoard({ { "rock", 0, 0 } });
    for (bool directDraw : { true, false }) {
        g_bDirectDraw = directDraw;
        BuildBoardFrom(WriteBoard());
        platform::Surface screen(800, 600);
        screen.BltColorFill(screen.Bounds(), 0);
        if (directDraw)
            board->RefreshDirectXDD(screen, 0, 0);
        else
            board->Refresh(screen, 0, 0);
        // Masking with 0xFFFFFF compares colour only. The board's own picture shows at (5, 5),
        // while the first cell stays at the fill colour. value_or(1) makes an unreadable pixel
        // fail the second check.
        EXPECT_EQ(screen.GetPixel(5, 5).value_or(0) & 0xFFFFFFu, 0xCC3300u) << "the board's own picture";
        EXPECT_EQ(screen.GetPixel(130, 100).value_or(1) & 0xFFFFFFu, 0u) << "a piece at (123, 90)";
    }
}

TEST_F(PuzzleBoardTest, DumpShowsTheBoardFieldsAndItsPiecesOneLevelDeeper)
{
    PieceSpec light { "light", 2, 1, "blue", 10, 0 };
    light.layers = { "a", "b" };
    BuildBoard({ light, { "goal", 4, 1 } });
    board->Visible(false);
    std::ostringstream before;
    WriteObjectTree(before, *board);
    const std::string text = before.str();
    EXPECT_NE(text.find("Puzzle1 type=puzzle "), std::string::npos) << text;
    EXPECT_NE(text.find(" carrying=0 placing=0 ticking=0 carried=- hovered=-\n"), std::string::npos) << text;
    // The light on grid (2, 1) sits at (219, 138). Its state field shows the type while pstate
    // shows the record's state.
    EXPECT_NE(text.find("\n  puzzlepiece1 type=light state=light x=219 y=138 w=48 h=48 visible=1 on=1 anim=cell "
                        "frames=cell vx=10 vy=0 movable=0 gx=2 gy=1 pstate=blue layers=a,b subtype=none\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\n  puzzlepiece2 type=goal "), std::string::npos) << text;

    // (172, 139) lies inside cell (1, 1); the later pointer-over on the light at (219, 138) moves
    // the hovered cell to (2, 1).
    board->UpdateGameObject(172, 139, "handmouseover");
    Send("startpuzzle");
    board->UpdateGameObject(219, 138, "lpipemouseover");
    std::ostringstream after;
    WriteObjectTree(after, *board);
    EXPECT_NE(after.str().find(" carrying=0 placing=1 ticking=1 carried=- hovered=2,1\n"), std::string::npos)
        << after.str();
}

// The tree reaches the board's own members where it calls a child: turning
// on and off, messages and the pointer from the screen, and messages from the
// board's children, whose parent is the board. What the plain object does on
// itself stays with the plain object.
TEST_F(PuzzleBoardTest, TheTreeReachesTheBoardsOwnMembers)
{
    // The lever sits at (700, 500) and is 20 pixels square. Its script sends "stoppuzzle" to its
    // parent on any mouseover.
    test::ObjectFixture lever;
    lever.name = "lever";
    lever.picture = "\\Info\\Board\\lever.bmp";
    test::WritePicture(folder, lever.picture, 20, 20, 0x00FF00);
    test::FrameFixture frame;
    frame.name = "lever";
    frame.width = 20;
    frame.height = 20;
    lever.frames = { frame };
    lever.animations = { { "still", { "lever" } } };
    lever.states = { { "default", "still", "stop" } };
    lever.scripts = { { "stop", { "begin", "if action = *mouseover", "mtp stoppuzzle", "endif", "end" } } };
    // The board descriptor is rewritten to name the children file, so the lever becomes the
    // board's child, and the board is the screen's first child.
    test::WriteLines(folder, "\\Info\\Board\\children.txt", { test::WriteObject(folder, "\\Info\\Board", lever) + " xpos_700 ypos_500" });
    test::WriteLines(folder, kPuzzleFile, test::PuzzleFileLines({ { "matter", 1, 1, "solid", 10, 0 } }));
    const std::string boardPath = WriteBoard();
    test::WriteLines(folder, boardPath,
        { "puzzle", "Puzzle1", "0", "0", "0", "0", "<CurrentDirectory>\\data.txt", "\\Info\\Board\\children.txt", "" });
    GameObjectPtr screen = test::Build(test::WriteObject(folder, "\\Info\\Screen", test::ScreenFixture("room", { boardPath })), parent);
    ASSERT_NE(screen, nullptr);
    board = std::dynamic_pointer_cast<PuzzleObject>(screen->Children().Item(1));
    ASSERT_NE(board, nullptr);
    bool isValid = false;

    screen->TurnOn();
    EXPECT_TRUE(Piece(1).ObjectOn()) << "the board's TurnOn turns its pieces on";
    screen->HandleMessage("toobj_puzzle1_startpuzzle", nullptr, false, isValid);
    EXPECT_NE(board->PuzzleUpdateTimerID(), 0);
    // (705, 505) is over the lever, so the stop comes from the child's message.
    screen->UpdateGameObject(705, 505, "handmouseover");
    EXPECT_EQ(board->PuzzleUpdateTimerID(), 0) << "the lever's message up reaches the board";
    // The plain object's own pointer update ("useraction") is the plain member: it never arms the board.
    Send("useraction_lpipemouseover");
    EXPECT_FALSE(board->Placing());
    screen->UpdateGameObject(300, 300, "lpipemouseover");
    EXPECT_TRUE(board->Placing());
    screen->HandleMessage("toobj_puzzle1_startpuzzle", nullptr, false, isValid);
    // Turns off objects by type, which stops the board's timer and turns its pieces off.
    screen->HandleMessage("turnofftype_puzzle", nullptr, false, isValid);
    EXPECT_EQ(board->PuzzleUpdateTimerID(), 0);
    EXPECT_FALSE(Piece(1).ObjectOn()) << "the board's TurnOff turns its pieces off";

    // Claimed messages are found anywhere in the text; the rest go to the plain object.
    Send("showobj_startpuzzle");
    EXPECT_NE(board->PuzzleUpdateTimerID(), 0);
    parent->messages.clear();
    Send("cs_elsewhere");
    // A message the board does not claim goes on to its parent unchanged.
    EXPECT_EQ(parent->messages, std::vector<std::string> { "cs_elsewhere" });
    screen->Release(false);
}

// ---- Bad data -------------------------------------------------------------

class PuzzleFileProblems : public PuzzleBoardTest {
protected:
    // Builds a board from the given puzzle file lines and returns the report lines.
    std::vector<std::string> Load(const std::vector<std::string>& lines, const std::string& name = "Puzzle1")
    {
        test::WriteLines(folder, "\\Info\\Puzzles\\" + name + ".txt", lines);
        // Clears earlier problems so only this build's reports are returned.
        ClearDataProblems();
        BuildBoardFrom(WriteBoard(name));
        return ReportLines();
    }
    static std::vector<std::string> ReportLines()
    {
        std::vector<std::string> found;
        for (const DataProblem& problem : DataProblems())
            found.push_back(problem.file + ":" + std::to_string(problem.line) + ": " + problem.message);
        return found;
    }
};

// Takes the lines by value and returns the changed copy, so calls nest. at() throws on an index
// past the end.
std::vector<std::string> WithLine(std::vector<std::string> lines, std::size_t index, const std::string& text)
{
    lines.at(index) = text;
    return lines;
}

TEST_F(PuzzleFileProblems, EachFaultIsReportedWithFileAndLineAndTheBoardGoesOn)
{
    const std::vector<std::string> good = test::PuzzleFileLines({ { "matter", 3, 2, "solid", 10 }, { "goal", 6, 2 } });
    const std::string file = "\\Info\\Puzzles\\Puzzle1.txt";
    std::vector<std::string> twice = good;
    twice.insert(twice.begin() + 6 + 21, { "red", "red" });
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::string report;
        std::size_t pieces;
    } cases[] = {
        { "velocity not a number", WithLine(good, 6 + 3, "fast"), file + ":10: number expected", 2 },
        { "column not a number", WithLine(good, 6 + 11, "x"), file + ":18: number expected", 2 },
        { "movable neither", WithLine(good, 6 + 8, "maybe"), file + ":15: True, False or a number expected", 2 },
        { "rows not a number", WithLine(good, 2, "eight"), file + ":3: number expected", 2 },
        { "type without a state", WithLine(good, 6 + 2, "teleporter"),
            file + ":9: piece type 'teleporter' has no state of that name", 2 },
        { "layer named twice", twice, file + ":29: layer 'red' is named twice in one record", 2 },
        { "cut short in the layers", std::vector<std::string>(good.begin(), good.begin() + 6 + 21),
            file + ":27: piece record 'matter' is cut short", 1 },
        { "cut short in the fields", std::vector<std::string>(good.begin(), good.begin() + 6 + 23 + 7),
            file + ":36: piece record 'goal' is cut short", 2 },
        { "cut short in the header", std::vector<std::string>(good.begin(), good.begin() + 4),
            file + ":5: puzzle file ends within its six header lines", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> reports = Load(c.lines);
        ASSERT_EQ(reports.size(), 1u) << testing::PrintToString(reports);
        // rfind at 0 tests that the report starts with the expected text. Every fault gives
        // exactly one report and the board still builds its 96 cells.
        EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << reports[0];
        EXPECT_EQ(board->Pieces().size(), c.pieces);
        EXPECT_EQ(board->Cells().size(), 96u);
    }
}

// A yes/no field takes True or False in any case, or a number that is true when non-zero before
// rounding. So 0.4 is true although it rounds to 0, while -0.0 and 0e5 are false. Fields i and p
// sit at record indexes 8 and 15.
TEST_F(PuzzleFileProblems, AYesOrNoFieldHoldingANumberIsTrueWhenItIsNotZeroBeforeRounding)
{
    const struct {
        const char* field;
        bool value;
    } cases[] = { { "0.4", true }, { "1e10", true }, { "-0.3", true }, { "2", true }, { "0", false }, { "-0.0", false },
        { "0e5", false }, { "TRUE", true }, { "false", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Line i (movable) and line p (visible) of the first record.
        const std::vector<std::string> lines = test::PuzzleFileLines({ { "rock" } });
        EXPECT_TRUE(Load(WithLine(WithLine(lines, 6 + 8, c.field), 6 + 15, c.field)).empty());
        EXPECT_EQ(Record(1).m_bMovable, c.value);
        EXPECT_EQ(Record(1).m_bVisible, c.value);
    }
}

TEST_F(PuzzleFileProblems, ANumberThatIsNotOneIsReadAsZero)
{
    // Field d (velocity) and field l (grid column) sit at record indexes 3 and 11; both unreadable
    // values become 0, so the piece lands on the first column at x 123.
    Load(WithLine(WithLine(test::PuzzleFileLines({ { "matter", 3, 2, "solid", 10 } }), 6 + 3, "ten"), 6 + 11, "?"));
    EXPECT_EQ(Record(1).m_nVelocityX, 0);
    EXPECT_EQ(Record(1).m_nGridPosX, 0);
    EXPECT_EQ(Piece(1).xpos(), 123);
}

TEST_F(PuzzleFileProblems, AFileWithoutItsEndMarkerEndsThePieceListQuietly)
{
    std::vector<std::string> lines = test::PuzzleFileLines({ { "rock" }, { "rock" } });
    // Dropping the last two lines leaves both records whole, and the list ends without a report.
    lines.resize(lines.size() - 2);
    EXPECT_TRUE(Load(lines).empty());
    EXPECT_EQ(board->Pieces().size(), 2u);
}

TEST_F(PuzzleFileProblems, ABoardNameWithoutANumberIsReportedOnceAtItsDescriptor)
{
    const std::vector<std::string> reports = Load(test::PuzzleFileLines({ { "matter", 0, 0, "solid" }, { "goal", 0, 0 } }), "PuzzleBig");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "\\Info\\Board\\PuzzleBig.txt:2: puzzle board 'PuzzleBig' has no number after \"Puzzle\"; "
                          "a solved puzzle sends no success messages");
    parent->messages.clear();
    // Updating a solved board twice sends nothing, keeps the board visible and adds no second
    // report.
    board->UpdateGameData();
    board->UpdateGameData();
    EXPECT_TRUE(parent->messages.empty());
    EXPECT_TRUE(board->Visible());
    EXPECT_EQ(DataProblems().size(), 1u);
}

TEST_F(PuzzleFileProblems, MissingFilesAreReportedOnceWhereTheyAreNamed)
{
    std::filesystem::remove_all(folder.Root() / "Info" / "GlobalReferences");
    std::vector<std::string> reports = Load(test::PuzzleFileLines({ { "rock" }, { "rock" }, { "rock" } }));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].rfind("\\Info\\Puzzles\\Puzzle1.txt:9: file \\info\\globalreferences\\puzzlepieces\\piecedata.txt not found", 0), 0u)
        << reports[0];
    EXPECT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(board->Pieces().size(), 3u);

    platform::ClearShownMessageBoxes();
    ClearDataProblems();
    BuildBoardFrom(WriteBoard("Puzzle2"));
    reports = ReportLines();
    ASSERT_FALSE(reports.empty());
    // A puzzle file that does not exist is reported at the data file's sixth line, which names it.
    EXPECT_EQ(reports[0], "\\Info\\Board\\data.txt:6: file \\Info\\Puzzles\\Puzzle2.txt not found") << reports[0];
}

TEST_F(PuzzleFileProblems, ADataFileWithoutASixthLineGivesABoardWithoutPieces)
{
    WriteBoard();
    // The data file holds five lines, one short of the sixth, which names the puzzle file.
    test::WriteLines(folder, "\\Info\\Board\\data.txt", { "nothing", "nothing", "nothing", "nothing", "-" });
    ClearDataProblems();
    BuildBoardFrom("\\Info\\Board\\Puzzle1.txt");
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NE(Reports()[0].find("no sixth line naming the puzzle file"), std::string::npos);
    EXPECT_TRUE(board->Pieces().empty());
}

} // namespace
} // namespace bc
