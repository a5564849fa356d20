/*
 * Writes a throwaway game folder holding one 12 by 8 puzzle board and the piece files that all its
 * pieces share, and points the game's path, clock and timers at it. Three benchmarks then run:
 * reading the load's files straight from disk, loading the board, and one update of the running
 * board. WriteGame must run before any benchmark, because LoadBoard and the list of files read
 * both depend on the path, registries and pictures it sets up. main then checks the update against
 * the 100 ms tick and the load against the plain reads. Last, it undoes the global settings and
 * removes the folder.
 */
#include "BenchRatio.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "puzzle/PuzzleObject.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameTimers.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A full puzzle board (96 pieces on the 96 cells: 8 travellers and every
// piece type the contact rules know, all of them actors) against the 100 ms
// tick, and loading such a board against reading the files that the load reads.
namespace {

namespace fs = std::filesystem;
using namespace bc;

// One game tick. The tick goal divides BM_TickFullBoard's time by this, so a 0.4 ms update gives
// 0.004, under the 0.005 limit.
constexpr double kTickSeconds = 0.100;
// 12 columns by 8 rows make the 96 cells; BM_LoadBoard96 checks Pieces().size() against their
// product.
constexpr int kColumns = 12;
constexpr int kRows = 8;

// The types fill columns 1 to 11 in this order, wrapping around: 88 cells over 23 names give the
// first 19 types four pieces and the last 4 types three.
const char* const kTypes[] = { "lpipe", "reverselpipe", "spipe", "leftmirror", "rightmirror", "solidtoliquidpipe",
    "liquidtogaspipe", "gastoliquidpipe", "liquidtosolidpipe", "solidobstacle", "solidliquidobstacle", "allobstacle",
    "obstacle", "obstaclerock", "BlueBlocker", "YellowBlocker", "RedBlocker", "AllBlocker", "BlueAdder", "goal",
    "redfilter", "redfactory", "rock" };
// A traveller in row r takes entry r % 6, so rows 6 and 7 reuse solid and liquid.
const char* const kStates[] = { "solid", "liquid", "gas", "blue", "yellow", "red" };

// Named after the process id so that concurrent runs get separate folders; main removes it.
fs::path g_root;
// The clock and the timer service built on it are installed as the game's own in WriteGame and
// uninstalled in main, before these statics are destroyed.
platform::VirtualClock g_clock;
platform::TimerService g_timers { g_clock };
// The files the load reads, as often as it reads them.
std::vector<std::string> g_readByLoad;

// Ends every line with CRLF, the last one included; a trailing empty entry therefore adds a blank
// last line.
std::string Crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void WriteFile(const std::string& gamePath, const std::string& bytes)
{
    // Drops the leading backslash, so every game path passed here must start with one; the rest
    // becomes a path under g_root.
    std::string relative = gamePath.substr(1);
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    fs::path path = g_root / relative;
    // Creates any missing folders, so the files can be written in any order.
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement;
    // binary mode keeps the CRLFs as written.
    std::ofstream(path, std::ios::binary) << bytes;
}

// One piece record for the puzzle file: a separator, the type, velocityX, the column and row in
// fixed slots, the state, then the layer names between layers and endlayers, and a closing dash.
std::vector<std::string> Record(const std::string& type, int column, int row, const std::string& state, int velocityX,
    std::vector<std::string> layers)
{
    std::vector<std::string> lines { "----------", "piece", type, std::to_string(velocityX), "0", "0", "0", "1", "False",
        "0", "0", std::to_string(column), std::to_string(row), "20", state, "True", "none", "-", "-", "tag", "layers" };
    lines.insert(lines.end(), layers.begin(), layers.end());
    lines.push_back("endlayers");
    lines.push_back("-");
    return lines;
}

void WriteGame()
{
    // remove_all clears anything left by an earlier run that had the same process id.
    g_root = fs::temp_directory_path() / ("bc-puzzlebench-" + std::to_string(::getpid()));
    fs::remove_all(g_root);
    // A flat 96 by 48 bitmap, registered in globalpictures.txt as pieces; the shared animation
    // refers to it as globalpicture_pieces.
    platform::Surface picture(96, 48);
    picture.BltColorFill(picture.Bounds(), platform::MakePixel(40, 120, 220));
    WriteFile("\\Info\\pieces.bmp", platform::EncodeBitmap24(picture));
    WriteFile("\\Info\\globalpictures.txt", Crlf({ "pieces", "\\Info\\pieces.bmp", "-" }));

    // The piece data, shared by every piece: a state for each type, one animation.
    const std::string pieces = "\\info\\globalreferences\\puzzlepieces\\";
    // Starts with default and adds one six-line entry per piece type and one each for matter and
    // light, so every type placed on the board has a state.
    std::vector<std::string> states { "default", "nothing", "cell", "nothing", "-", "-" };
    for (const char* type : kTypes)
        states.insert(states.end(), { type, "nothing", "cell", "nothing", "-", "-" });
    for (const char* type : { "matter", "light" })
        states.insert(states.end(), { type, "nothing", "cell", "nothing", "-", "-" });
    WriteFile(pieces + "piecedata.txt",
        Crlf({ "<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\animations.txt", "nothing", "nothing", "-" }));
    WriteFile(pieces + "states.txt", Crlf(states));
    WriteFile(pieces + "animations.txt", Crlf({ "globalpicture_pieces", "<CurrentDirectory>\\frames.txt", "cell", "100",
                                             "loop", "nothing", "cell", "statedone" }));
    WriteFile(pieces + "frames.txt", Crlf({ "cell", "nothing", "stable", "stable", "0", "0", "48", "48", "-" }));

    // Eight travellers in column 0, one a row, and the rest of the grid filled with every other type.
    std::vector<std::string> puzzle { "puzzle", "bench", "8", "12", "-", "-" };
    // Runs across the cells in row order but skips column 0, so the types cycle through the 88
    // non-traveller cells without restarting on each row.
    int next = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Even rows get a matter traveller and odd rows a light one, each with velocityX 10;
            // every other piece has velocity 0 and state none.
            std::vector<std::string> record = column == 0
                ? Record(row % 2 ? "light" : "matter", 0, row, kStates[row % 6], 10, { "red", "blue" })
                : Record(kTypes[next++ % std::size(kTypes)], column, row, "none", 0, { "red", "blue" });
            puzzle.insert(puzzle.end(), record.begin(), record.end());
        }
    }
    puzzle.insert(puzzle.end(), { "----------", "endobjectdefinitions" });
    const std::string board = "\\Info\\Board\\";
    WriteFile(board + "Puzzle1.txt", Crlf(puzzle));
    WriteFile(board + "states.txt", Crlf({ "default", "nothing", "nothing", "nothing", "-", "-" }));
    WriteFile(board + "data.txt",
        Crlf({ "<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", "-", "<CurrentDirectory>\\<objectname>.txt" }));
    WriteFile(board + "board.txt", Crlf({ "puzzle", "Puzzle1", "0", "0", "0", "0", "<CurrentDirectory>\\data.txt", "nothing", "" }));

    // Mirrors the load's reads in order: board.txt, data.txt, states.txt, data.txt again and
    // Puzzle1.txt, then the four shared piece files once per piece. That is 5 + 96 × 4 = 389 reads
    // for each iteration of BM_ReadBoardFiles.
    g_readByLoad = { board + "board.txt", board + "data.txt", board + "states.txt", board + "data.txt", board + "Puzzle1.txt" };
    for (int i = 0; i < kColumns * kRows; ++i)
        for (const char* file : { "piecedata.txt", "states.txt", "animations.txt", "frames.txt" })
            g_readByLoad.push_back(pieces + file);

    // Comes after every file is written: LoadGlobalPictures reads globalpictures.txt under the
    // game path set here.
    SetGamePath(g_root);
    platform::SetGameClock(&g_clock);
    platform::SetTimers(&g_timers);
    SetDataReportQuiet(true);
    CreateGlobalRegistries();
    LoadGlobalPictures();
}

std::shared_ptr<PuzzleObject> LoadBoard()
{
    // The cast yields null when the factory fails or builds something other than a PuzzleObject;
    // both callers check for that.
    return std::dynamic_pointer_cast<PuzzleObject>(CreateGameObject(g_strGamePath + "\\Info\\Board\\board.txt", 0, nullptr));
}

void BM_ReadBoardFiles(benchmark::State& state)
{
    // The baseline for the load goal: the same bytes read from disk with no parsing.
    for (auto _ : state)
        for (const std::string& file : g_readByLoad)
            benchmark::DoNotOptimize(platform::ReadGameFileFromDisk(file));
}
BENCHMARK(BM_ReadBoardFiles)->Unit(benchmark::kMillisecond);

void BM_LoadBoard96(benchmark::State& state)
{
    for (auto _ : state) {
        std::shared_ptr<PuzzleObject> board = LoadBoard();
        benchmark::DoNotOptimize(board.get());
        // The piece count check and the board's release run outside the measured time, so only the
        // load itself is counted.
        state.PauseTiming();
        if (!board || board->Pieces().size() != kColumns * kRows)
            state.SkipWithError("the board did not load its 96 pieces");
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBoard96)->Unit(benchmark::kMillisecond);

void BM_TickFullBoard(benchmark::State& state)
{
    // Loaded and turned on once; only the updates are measured.
    std::shared_ptr<PuzzleObject> board = LoadBoard();
    if (!board) {
        state.SkipWithError("no board");
        return;
    }
    board->TurnOn();
    bool isValid = false;
    int ticks = 0;
    for (auto _ : state) {
        // Travellers leave the grid after a while; put them back now and then.
        if (++ticks % 8 == 0) {
            state.PauseTiming();
            board->HandleMessage("resetpuzzle", nullptr, false, isValid);
            board->Visible(true);
            state.ResumeTiming();
        }
        board->UpdateGameData();
    }
    board->TurnOff();
}
BENCHMARK(BM_TickFullBoard);

} // namespace

int main(int argc, char** argv)
{
    WriteGame();
    using bc::bench::RatioGoal;
    using bc::bench::Timings;
    int status = bc::bench::RunWithRatios(argc, argv,
        {
            RatioGoal { "puzzle_tick_full_board_fraction_of_tick",
                [](const Timings& t) {
                    auto found = t.find("BM_TickFullBoard");
                    // A benchmark filtered out of the run gives NaN here instead of a ratio.
                    return found == t.end() ? std::nan("") : found->second / kTickSeconds;
                },
                "<=", 0.005 },
            RatioGoal { "puzzle_load_vs_reading_its_files",
                [](const Timings& t) { return bc::bench::TimeRatio(t, "BM_LoadBoard96", "BM_ReadBoardFiles"); }, "<=",
                2.0 },
        });
    // Teardown runs in reverse order of WriteGame; the timers and clock are cleared before
    // g_timers and g_clock are destroyed.
    DropGlobalRegistries();
    platform::SetTimers(nullptr);
    platform::SetGameClock(nullptr);
    ClearGamePath();
    fs::remove_all(g_root);
    return status;
}
