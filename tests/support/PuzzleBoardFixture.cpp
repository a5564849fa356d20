/*
 * Writes puzzle games into the test folder. SetUp writes the shared piece data: one 48 x 48
 * picture in a single frame and a state for "default" and for each piece type. WriteBoard writes
 * the board's picture, sound and data files and a descriptor whose sixth data line names the
 * puzzle file. PieceRecordLines and PuzzleFileLines turn PieceSpec values into puzzle-file lines.
 * BuildBoard ties these together and keeps the built board in the board member, which Send, Piece
 * and Celebrated then use.
 */
#include "support/PuzzleBoardFixture.h"

#include "audio/SoundState.h"

#include <filesystem>

namespace bc::test {
namespace {

constexpr const char* kPieces = "\\Info\\GlobalReferences\\PuzzlePieces\\";

// Every piece type the tests build, each with a state of its own name.
const char* const kPieceTypes[] = { "matter", "light", "lpipe", "reverselpipe", "spipe", "leftmirror", "rightmirror",
    "solidtoliquidpipe", "liquidtogaspipe", "gastoliquidpipe", "liquidtosolidpipe", "solidobstacle",
    "solidliquidobstacle", "allobstacle", "obstacle", "obstaclerock", "BlueBlocker", "YellowBlocker", "RedBlocker",
    "AllBlocker", "BlueAdder", "RedSubtractor", "goal", "redfilter", "afactory", "bfactory", "rock" };

std::string Flag(bool value)
{
    return value ? "True" : "False";
}

} // namespace

std::vector<std::string> PieceRecordLines(const PieceSpec& piece)
{
    // Fixed lines are written as they stand. The spec supplies the type, velocities, movable flag,
    // column, row, state and subtype.
    std::vector<std::string> lines { "----------", "piece", piece.type, std::to_string(piece.velocityX),
        std::to_string(piece.velocityY), "0", "0", "1", Flag(piece.movable), "0", "0", std::to_string(piece.column),
        std::to_string(piece.row), "20", piece.state, "True", piece.subtype, "-", "-", "tag", "layers" };
    // Extra layer lines go between "layers" and "endlayers", and "-" closes the record.
    lines.insert(lines.end(), piece.layers.begin(), piece.layers.end());
    lines.push_back("endlayers");
    lines.push_back("-");
    return lines;
}

std::vector<std::string> PuzzleFileLines(const std::vector<PieceSpec>& pieces)
{
    std::vector<std::string> lines { "puzzle", "by the tests", "8", "12", "-", "-" };
    for (const PieceSpec& piece : pieces) {
        std::vector<std::string> record = PieceRecordLines(piece);
        lines.insert(lines.end(), record.begin(), record.end());
    }
    // Each record starts with its own separator, so one more separator comes before the end
    // marker. An empty list gives the header followed directly by the end.
    const std::vector<std::string> end { "----------", "endobjectdefinitions" };
    lines.insert(lines.end(), end.begin(), end.end());
    return lines;
}

void PuzzleBoardTest::SetUp()
{
    SceneTest::SetUp();
    const std::string dir = kPieces;
    // "default" plus 27 piece types makes 28 states of six lines each, all showing the same "cell"
    // animation.
    std::vector<std::string> states { "default", "nothing", "cell", "nothing", "-", "-" };
    for (const char* type : kPieceTypes)
        states.insert(states.end(), { type, "nothing", "cell", "nothing", "-", "-" });
    WriteLines(folder, dir + "states.txt", states);
    WritePicture(folder, dir + "pieces.bmp", 48, 48, 0x3366CC);
    WriteLines(folder, dir + "frames.txt", { "cell", "nothing", "stable", "stable", "0", "0", "48", "48", "-" });
    // Names with the <CurrentDirectory> prefix point at files beside the data file.
    WriteLines(folder, dir + "animations.txt",
        { "<CurrentDirectory>\\pieces.bmp", "<CurrentDirectory>\\frames.txt", "cell", "100", "loop", "nothing", "cell",
            "statedone" });
    WriteLines(folder, dir + "piecedata.txt",
        { "<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing", "-" });
}

std::string PuzzleBoardTest::WriteBoard(const std::string& name, const std::string& puzzleLine)
{
    const std::string dir = "\\Info\\Board\\";
    // Every call rewrites the board files, so boards of different names share one picture, sound
    // and data set.
    WriteLines(folder, dir + "states.txt", { "default", "nothing", "board", "nothing", "-", "-" });
    WritePicture(folder, dir + "board.bmp", 40, 30, 0xCC3300);
    WriteLines(folder, dir + "frames.txt", { "board", "nothing", "stable", "stable", "0", "0", "40", "30", "-" });
    WriteLines(folder, dir + "animations.txt",
        { "<CurrentDirectory>\\board.bmp", "<CurrentDirectory>\\frames.txt", "board", "100", "loop", "nothing",
            "board", "statedone" });
    std::filesystem::copy_file(SoundFixture("tone1s.wma"), folder.Root() / "Info" / "Board" / "highlight.wma",
        std::filesystem::copy_options::overwrite_existing);
    // The sound is named "highlight2", non-looping, and Celebrated looks it up by that name.
    WriteLines(folder, dir + "sounds.txt", { "highlight2", "<CurrentDirectory>\\highlight.wav", "nonloop", "nothing" });
    // The default puzzleLine contains <objectname>, and BuildBoard writes the puzzle file under
    // the same name as the board it builds.
    WriteLines(folder, dir + "data.txt",
        { "<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "<CurrentDirectory>\\sounds.txt",
            "nothing", "-", puzzleLine });
    WriteLines(folder, dir + name + ".txt",
        { "puzzle", name, "0", "0", "0", "0", "<CurrentDirectory>\\data.txt", "nothing", "" });
    return dir + name + ".txt";
}

std::shared_ptr<PuzzleObject> PuzzleBoardTest::BuildBoardFrom(const std::string& descriptor)
{
    // The board member is replaced on each build, and the board is turned on only when the cast
    // succeeds.
    board = std::dynamic_pointer_cast<PuzzleObject>(Build(descriptor, parent));
    EXPECT_NE(board, nullptr);
    if (board)
        board->TurnOn();
    return board;
}

std::shared_ptr<PuzzleObject> PuzzleBoardTest::BuildBoard(const std::vector<PieceSpec>& pieces, const std::string& name)
{
    WriteLines(folder, "\\Info\\Puzzles\\" + name + ".txt", PuzzleFileLines(pieces));
    return BuildBoardFrom(WriteBoard(name));
}

void PuzzleBoardTest::Send(const std::string& message)
{
    bool isValid = false;
    // verifyMode is false, and the isValid result is not used.
    board->HandleMessage(message, nullptr, false, isValid);
}

bool PuzzleBoardTest::Celebrated()
{
    // A board without the sound counts as not celebrating.
    SoundState* sound = board->QuerySoundState("highlight2");
    if (!sound)
        return false;
    const bool playing = sound->IsPlaying();
    // Stopping right after reading resets the state, so the next call reports only a fresh start.
    sound->StopSound();
    return playing;
}

} // namespace bc::test
