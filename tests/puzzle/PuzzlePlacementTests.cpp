/*
 * Drives a puzzle board built by the shared fixture through UpdateGameObject pointer actions, and
 * checks placing, carrying and the medical book from the board's state and messages. Hovering with
 * a piece tool arms placing. The next click creates a piece named puzzlepiece plus the new piece
 * count, snaps it to the cell the pointer last crossed, records it, disarms, and asks the parent
 * to remove the current tool. In these expectations cells sit 48 pixels apart, and a cell is known
 * by its corner, such as (267,234).
 */
#include "puzzle/PuzzleObject.h"

#include "support/PuzzleBoardFixture.h"

#include <gtest/gtest.h>

// The pointer on the board: arming with a piece tool, placing, carrying and
// dropping, and the medical book.
namespace bc {
namespace {

using test::PieceSpec;
using test::Point;
using test::PositionOf;
using test::PuzzleBoardTest;

// Each case starts from an empty board and replays its hover actions at one point. The hand, the
// medical book, a drag and a clicknot action never arm placing. The last case shows that hovering
// with them after a piece tool leaves the board armed.
TEST_F(PuzzleBoardTest, OnlyAPieceToolArmsPlacingAndTheBoardStaysArmed)
{
    const struct {
        std::vector<const char*> hovers;
        bool placing;
    } cases[] = {
        { { "handmouseover" }, false },
        { { "medicalbookmouseover" }, false },
        { { "handmousedrag", "lpipemouseclicknot" }, false },
        { { "lpipemouseover" }, true },
        { { "lpipemouseover", "handmouseover", "medicalbookmouseover" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.hovers));
        // Rebuilt for each case, so a board armed by an earlier case cannot carry over.
        BuildBoard({});
        for (const char* action : c.hovers)
            board->UpdateGameObject(300, 300, action);
        EXPECT_EQ(board->Placing(), c.placing);
    }
}

// The rock is puzzlepiece1, so the new piece becomes puzzlepiece2. The point (180,150) lies in the
// cell whose corner is (171,138), so the piece snaps there.
TEST_F(PuzzleBoardTest, AClickPlacesTheToolsPieceInTheCellAndGivesTheHandBack)
{
    BuildBoard({ { "rock", 5, 5 } });
    board->UpdateGameObject(180, 150, "spipecursormouseover");
    // Cleared after arming, so the last check sees only what the click sent.
    parent->messages.clear();
    board->UpdateGameObject(180, 150, "spipecursormouseclick");

    ASSERT_EQ(board->Pieces().size(), 2u);
    GameObject& placed = Piece(2);
    EXPECT_EQ(placed.ObjectName(), "puzzlepiece2");
    // The tool action spipecursor gives the type spipe, so the cursor part of the action's name is
    // not kept in the piece type.
    EXPECT_EQ(placed.ObjectType(), "spipe");
    EXPECT_EQ(PositionOf(placed), (Point { 171, 138 }));
    EXPECT_TRUE(placed.ObjectOn());
    // Not switched into its type's state: it shows what it shows when turned on.
    EXPECT_EQ(placed.CurrentState(), "default");
    const PuzzlePieceMemento& record = Record(2);
    EXPECT_TRUE(record.m_bMovable);
    // A piece placed by hand stores pixel coordinates as its grid position. A loaded piece's
    // record keeps its cell indices instead, as the carry test below shows.
    EXPECT_EQ((Point { record.m_nGridPosX, record.m_nGridPosY }), (Point { 171, 138 }));
    EXPECT_EQ((Point { record.m_nXPos, record.m_nYPos }), (Point { 171, 138 }));
    EXPECT_TRUE(record.m_strState.empty());
    EXPECT_EQ(board->Snapshots().size(), 2u);
    EXPECT_EQ(board->Snapshots().back().m_strName, "puzzlepiece2");
    EXPECT_FALSE(board->Placing());
    EXPECT_EQ(board->CarriedPiece(), nullptr);
    EXPECT_EQ(parent->messages, std::vector<std::string> { "removeobj_currenttool" });
}

TEST_F(PuzzleBoardTest, ADropOutsideTheGridGoesIntoTheLastCellCrossed)
{
    BuildBoard({});
    // (300,200) lies in the cell at (267,186). (750,550) is off the grid, so the click uses the
    // cell remembered from the first hover.
    board->UpdateGameObject(300, 200, "lpipemouseover");
    board->UpdateGameObject(750, 550, "lpipemouseover");
    board->UpdateGameObject(750, 550, "lpipemouseclick");
    ASSERT_EQ(board->Pieces().size(), 1u);
    EXPECT_EQ(PositionOf(Piece(1)), (Point { 267, 186 }));
}

// (10,10) lies in no cell, so the new piece keeps (0,0). It is left as the carried piece even
// though the board reports neither placing nor carrying.
TEST_F(PuzzleBoardTest, WithoutACellCrossedThePlacedPieceStaysUnplaced)
{
    BuildBoard({});
    board->UpdateGameObject(10, 10, "lpipemouseover");
    board->UpdateGameObject(10, 10, "lpipemouseclick");
    ASSERT_EQ(board->Pieces().size(), 1u);
    EXPECT_EQ(PositionOf(Piece(1)), (Point { 0, 0 }));
    EXPECT_EQ(board->CarriedPiece(), board->Pieces()[0]);
    EXPECT_FALSE(board->Placing());
    EXPECT_FALSE(board->Carrying());
}

TEST_F(PuzzleBoardTest, AMovablePieceIsCarriedAndSnapsIntoTheCellItIsDroppedIn)
{
    // Two movable rocks on one cell and a traveller that is not movable.
    BuildBoard({ { "rock", 2, 2, "none", 0, 0, true }, { "rock", 2, 2, "none", 0, 0, true }, { "matter", 5, 2 } });
    // Both rocks lie under (222,190), in the cell at (219,186). The pick goes to the later one,
    // Pieces()[1], which is Piece(2).
    board->UpdateGameObject(222, 190, "handmouseclick");
    ASSERT_TRUE(board->Carrying());
    EXPECT_EQ(board->CarriedPiece(), board->Pieces()[1]);
    // While carried, the piece follows the pointer exactly, without snapping, and the hover does
    // not arm placing.
    board->UpdateGameObject(405, 301, "handmouseover");
    EXPECT_EQ(PositionOf(Piece(2)), (Point { 405, 301 }));
    EXPECT_FALSE(board->Placing());
    // The drop snaps (405,301) to the corner of its cell, (363,282).
    board->UpdateGameObject(405, 301, "handmouseclick");
    EXPECT_FALSE(board->Carrying());
    EXPECT_EQ(PositionOf(Piece(2)), (Point { 363, 282 }));
    // The record keeps its load-time cell.
    EXPECT_EQ((Point { Record(2).m_nGridPosX, Record(2).m_nGridPosY }), (Point { 2, 2 }));

    // (370,190) lies in the matter piece's cell at (363,186).
    board->UpdateGameObject(370, 190, "handmouseclick");
    EXPECT_FALSE(board->Carrying()) << "a traveller is not movable";
}

TEST_F(PuzzleBoardTest, TheMedicalBookAsksTheDoctorAboutEveryPieceUnderThePoint)
{
    BuildBoard({ { "goal", 3, 3 }, { "rock", 4, 3 }, { "matter", 3, 3 } });
    auto doctor = std::make_shared<test::RecordingObject>("doctor", "doctor");
    board->AddChildObject(doctor);
    parent->messages.clear();
    // (270,240) lies only in cell (3,3), so the goal and the matter are under the point, and the
    // rock in (4,3) is not. Each piece found sends the parent cursor_hand and the doctor
    // runstate_info followed by its type.
    board->UpdateGameObject(270, 240, "medicalbookmouseclick");
    EXPECT_EQ(parent->messages, (std::vector<std::string> { "cursor_hand", "cursor_hand" }));
    EXPECT_EQ(doctor->messages, (std::vector<std::string> { "runstate_infogoal", "runstate_infomatter" }));
    EXPECT_FALSE(board->Carrying());
    EXPECT_TRUE(board->Pieces().size() == 3u);
}

} // namespace
} // namespace bc
