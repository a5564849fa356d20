#pragma once

#include "puzzle/PuzzleObject.h"
#include "support/SceneFixture.h"
#include "support/SoundTestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Puzzle boards written as game-folder files and built through the factory:
// the shared piece data file (a 48 x 48 picture and one state per piece type
// the tests use, besides "default"), a board with a picture, the highlight
// sound and a puzzle file made of piece records.
namespace bc::test {

// One record of a puzzle file.
struct PieceSpec {
    PieceSpec(std::string type, int column = 0, int row = 0, std::string state = "none", int velocityX = 0,
        int velocityY = 0, bool movable = false)
        : type(std::move(type)), column(column), row(row), state(std::move(state)), velocityX(velocityX),
          velocityY(velocityY), movable(movable)
    {
    }

    std::string type;
    int column;
    int row;
    std::string state;
    int velocityX;
    int velocityY;
    bool movable;
    std::vector<std::string> layers;
    std::string subtype = "none";
};

struct Point {
    int x, y;
    friend bool operator==(const Point&, const Point&) = default;
};

inline Point PositionOf(const GameObject& piece)
{
    return { piece.xpos(), piece.ypos() };
}

// The lines of a puzzle file: six header lines, the records, "endobjectdefinitions".
std::vector<std::string> PuzzleFileLines(const std::vector<PieceSpec>& pieces);
// The lines of one record, from its separator to the line after "endlayers".
std::vector<std::string> PieceRecordLines(const PieceSpec& piece);

class PuzzleBoardTest : public SceneTest {
protected:
    static constexpr const char* kPuzzleFile = "\\Info\\Puzzles\\Puzzle1.txt";

    void SetUp() override;

    // Writes the board's files; the sixth data-file line is puzzleLine.
    // Returns the descriptor's data path.
    std::string WriteBoard(const std::string& name = "Puzzle1",
        const std::string& puzzleLine = "\\Info\\Puzzles\\<objectname>.txt");
    // Writes the puzzle file and the board, builds the board under the
    // recording parent and turns it on.
    std::shared_ptr<PuzzleObject> BuildBoard(const std::vector<PieceSpec>& pieces, const std::string& name = "Puzzle1");
    std::shared_ptr<PuzzleObject> BuildBoardFrom(const std::string& descriptor);

    // The piece of that load-order number (from 1).
    GameObject& Piece(std::size_t number) { return *board->Pieces().at(number - 1); }
    PuzzlePieceMemento& Record(std::size_t number) { return *Piece(number).PuzzlePieceInfo(); }
    void Send(const std::string& message);
    // Whether the highlight sound was started since the last call.
    bool Celebrated();

    GameTimeScope gameTime;
    std::shared_ptr<RecordingReceiver> parent = std::make_shared<RecordingReceiver>();
    std::shared_ptr<PuzzleObject> board;
};

} // namespace bc::test
