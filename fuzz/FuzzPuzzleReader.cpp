#include "FuzzReaders.h"
#include "FuzzSandbox.h"

#include "platform/runtime/Verify.h"
#include "puzzle/PuzzleObject.h"

// The puzzle file reader: a board reads the input as its puzzle file, with
// the shared piece data file beside it, and is then played: its timer ticks,
// the pointer arms, places, carries and drops pieces and asks about them,
// the board is reset and started again, drawn and dumped.
namespace bc::fuzz {
namespace {

using namespace sandbox;

constexpr std::string_view kPieceFolder = "info/globalreferences/puzzlepieces/";

// Every piece type the rules know, with a state of its own name in the piece data.
constexpr const char* kPieceTypes[] = { "matter", "light", "lpipe", "reverselpipe", "spipe", "leftmirror",
    "rightmirror", "solidtoliquidpipe", "liquidtogaspipe", "gastoliquidpipe", "liquidtosolidpipe", "solidobstacle",
    "solidliquidobstacle", "allobstacle", "obstacle", "obstaclerock", "BlueBlocker", "YellowBlocker", "RedBlocker",
    "AllBlocker", "BlueAdder", "goal", "redfilter", "redfactory" };

// Pointer events over the board: hovers and clicks with the hand, a piece
// tool and the medical book, inside and outside the grid.
constexpr const char* kActions[] = { "handmouseover", "lpipemouseover", "lpipemouseclick", "handmouseclick",
    "handmouseover", "handmouseclick", "medicalbookmouseclick", "redfactorycursormouseover",
    "redfactorycursormouseclick", "handmousedrag" };
constexpr int kPoints[][2] = { { 180, 150 }, { 130, 95 }, { 700, 480 }, { 400, 300 }, { 10, 10 }, { 651, 426 } };

void WritePuzzleFiles(const test::TempGameFolder& folder)
{
    std::string states = JoinLines({ "default", "nothing", "cell", "nothing", "-", "-" });
    for (const char* type : kPieceTypes)
        states += JoinLines({ type, "nothing", "cell", "nothing", "-", "-" });
    folder.Write(std::string(kPieceFolder) + "states.txt", states);
    folder.Write(std::string(kPieceFolder) + "frames.txt", JoinLines({ "cell", "nothing", "stable", "stable", "0", "0", "48", "24", "-" }));
    folder.Write(std::string(kPieceFolder) + "animations.txt",
        JoinLines({ "\\Info\\Fuzz\\pic.bmp", "<CurrentDirectory>\\frames.txt", "cell", "100", "loop", "nothing", "cell", "statedone" }));
    folder.Write(std::string(kPieceFolder) + "piecedata.txt",
        JoinLines({ "<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing", "-" }));
    const std::string fuzzFolder(kFolder);
    folder.Write(fuzzFolder + "puzzlesounds.txt", JoinLines({ "highlight2", "<CurrentDirectory>\\tone.wav", "nonloop", "nothing" }));
    folder.Write(fuzzFolder + "puzzledata.txt",
        JoinLines({ "<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\anim.txt", "<CurrentDirectory>\\puzzlesounds.txt",
            "nothing", "-", "<CurrentDirectory>\\input.txt" }));
    folder.Write(fuzzFolder + "puzzlehost.txt", Descriptor("puzzle", "Puzzle1", "<CurrentDirectory>\\puzzledata.txt", "nothing"));
}

void Send(GameObject& board, const char* message)
{
    bool isValid = false;
    board.HandleMessage(message, nullptr, false, isValid);
}

} // namespace

void ReaderSandbox::RunPuzzle(std::string_view input)
{
    m_folder.Write(std::string(kFolder) + std::string(kInput), input);
    WritePuzzleFiles(m_folder);
    LoadGlobals();
    GameObjectPtr room = Build("room.txt", m_top);
    GameObjectPtr host = Build("puzzlehost.txt", m_top);
    auto board = std::dynamic_pointer_cast<PuzzleObject>(host);
    if (!room || !board) {
        if (host)
            host->Release(false);
        if (room)
            ReleaseTree(room);
        return;
    }
    room->AddChildObject(board);
    room->TurnOn();
    BC_VERIFY(board->Cells().size() == PuzzleObject::kColumns * PuzzleObject::kRows);
    BC_VERIFY(board->Snapshots().size() == board->Pieces().size());

    Send(*board, "startpuzzle");
    Advance(3000);
    for (const auto& point : kPoints)
        for (const char* action : kActions)
            room->UpdateGameObject(point[0], point[1], action);
    Send(*board, "resetpuzzle");
    Send(*board, "startpuzzle");
    Send(*board, "startpuzzle");
    Advance(1000);
    BC_VERIFY(board->PuzzleUpdateTimerID() == 0 || m_timers.IsLive(board->PuzzleUpdateTimerID()));
    Send(*board, "stoppuzzle");
    Draw(*room);
    SweepPointer(*room, *board);
    std::string dump = board->DumpFields();
    for (const GameObject* piece : board->DumpExtraObjects())
        dump += piece->DumpFields();
    BC_VERIFY(!dump.empty());
    ReleaseTree(room);
    BC_VERIFY(board->PuzzleUpdateTimerID() == 0);
}

} // namespace bc::fuzz
