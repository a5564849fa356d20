/*
 * Runs the bobbler game on the play area's cells. BuildField makes the first thirty cells, with
 * odd numbers good and even ones bad, each put at a random place on an 800 by 600 screen.
 * SpawnBadCells numbers further cells on from m_nCellsMade, a count it shares with BuildField.
 * GameClick zaps or penalises the cells under a click, GameTick updates every cell and ends the
 * game, and NothingToWin and CheckCellData test the data before play.
 */
#include "arcade/PlayAreaObject_Bob.h"

#include "arcade/CellObject_Bobbler.h"
#include "platform/runtime/Random.h"
#include "shell/GameFiles.h"
#include "shell/GameTimers.h"

namespace bc {
namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// The first cell of a new field that is bad.
constexpr int kFirstBadCell = 2;

} // namespace

// The tests run from the largest divisor down, so a number with several divisors takes the first
// one: 24 gives "\cell1data.txt", 20 "\cell2data.txt", 18 "\cell4data.txt" and 14
// "\cell6data.txt". A spawned odd number such as 31 gets "\cell6data.txt".
std::string PlayAreaObject_Bob::CellFileName(int i, bool firstCells)
{
    if (firstCells && i % 2 != 0)
        return "\\gooddata.txt";
    if (i % 12 == 0)
        return "\\cell1data.txt";
    if (i % 10 == 0)
        return "\\cell2data.txt";
    if (i % 8 == 0)
        return "\\cell3data.txt";
    if (i % 6 == 0)
        return "\\cell4data.txt";
    if (i % 4 == 0)
        return "\\cell5data.txt";
    return "\\cell6data.txt";
}

void PlayAreaObject_Bob::MakeCell(int number, bool good, bool firstCells)
{
    auto cell = LoadCell<CellObject_Bobbler>(good ? "good" : "bad", "cell" + std::to_string(number),
        CellDataPath(CellFileName(number, firstCells)));
    AppendCell(cell);
    const std::int16_t x = RoundToInt16(platform::Rnd() * kScreenWidth);
    const std::int16_t y = RoundToInt16(platform::Rnd() * kScreenHeight);
    cell->MoveTo(x, y);
    cell->Visible(true);
    cell->TurnOn();
}

void PlayAreaObject_Bob::BuildField()
{
    // m_nCellsMade ends at 30, so spawned cells are numbered from 31.
    for (int i = 1; i <= kFirstCells; ++i) {
        MakeCell(i, i % 2 != 0, true);
        m_nCellsMade = static_cast<std::int16_t>(i);
    }
}

void PlayAreaObject_Bob::SpawnBadCells(int count)
{
    // With 30 cells made and a count of 3, cells 31, 32 and 33 are made and the count becomes 33.
    for (int i = m_nCellsMade + 1; i <= m_nCellsMade + count; ++i)
        MakeCell(i, false, false);
    m_nCellsMade = ClampToInt16(m_nCellsMade + count);
}

PlayAreaObject::TickTimer PlayAreaObject_Bob::Timer() const
{
    return { kBobUpdateIntervalMs, &BobUpdateTimerProc, &g_ptrActiveBob };
}

std::optional<DataProblem> PlayAreaObject_Bob::NothingToWin() const
{
    // The tick looks for visible bad cells in the state "default", as written;
    // the game shows every cell as it starts.
    for (const std::shared_ptr<CellKind>& cell : m_cAreaCells)
        if (cell->ObjectType() == "bad" && cell->CurrentState() == "default")
            return std::nullopt;
    const std::string dataPath = CellDataPath(CellFileName(kFirstBadCell, true));
    DataProblem problem = m_cAreaCells.size() >= std::size_t { kFirstBadCell }
        ? StatePlace(*m_cAreaCells[kFirstBadCell - 1], "default", dataPath)
        : DataProblem { g_strGamePath + dataPath, 0, {} };
    problem.message = "bobbler '" + ObjectName()
        + "' has no bad cell in the state \"default\" (written so, in lower case), so nothing to win: its game cannot start";
    return problem;
}

void PlayAreaObject_Bob::GameTick()
{
    bool activeBad = false;
    bool anyGood = false;
    // Each flag is read before the cell's Update, so the tick judges the states the cells had when
    // it began.
    for (const std::shared_ptr<CellKind>& cell : std::vector(m_cAreaCells)) {
        const bool visible = cell->Visible();
        const bool bad = cell->ObjectType() == "bad";
        const bool good = cell->ObjectType() == "good";
        const bool unzapped = cell->CurrentState() == "default";
        cell->Update();
        if (visible && bad && unzapped)
            activeBad = true;
        if (visible && good)
            anyGood = true;
    }
    // The win is tested first: a field with neither an active bad cell nor a visible good one is
    // won.
    if (!activeBad)
        EndGame(true);
    else if (!anyGood)
        EndGame(false);
}

void PlayAreaObject_Bob::GameClick(int x, int y)
{
    // Cells let out by a penalty wait for the next click.
    for (const std::shared_ptr<CellKind>& cell : std::vector(m_cAreaCells)) {
        // Every cell under the point is handled, so a click on overlapping cells can zap one cell
        // and cost a life for another.
        if (!cell->Visible() || !cell->AreWeOnTheObject(x, y))
            continue;
        if (cell->ObjectType() == "bad" && cell->CurrentState() == "default") {
            cell->ProcessState("bad");
            bool isValid = false;
            cell->HandleMessage("specialeffect_flowerfireworks", this, false, isValid);
            cell->RunStatement("runsound hit");
        } else {
            m_nLives = ClampToInt16(m_nLives - 1);
            cell->RunStatement("runsound owww");
            // A game that began with no lives left is lost at its first penalty.
            if (m_nLives <= 0) {
                EndGame(false);
                return;
            }
            // From 30 cells, penalties raise the count to 33, 36, 39 and 42; after that, no
            // penalty adds cells.
            if (m_nCellsMade < kMostCellsBeforeSpawning)
                SpawnBadCells(kSpawnedPerPenalty);
        }
        if (GameEnded())
            return;
    }
}

std::vector<GameObjectPtr> PlayAreaObject_Bob::CheckCellData()
{
    std::vector<GameObjectPtr> cells;
    // One cell is checked for each data file: cell 1 as good, and cells 12, 10, 8, 6, 4 and 2 as
    // bad for "\cell1data.txt" to "\cell6data.txt". The bad ones also need the state "bad" and the
    // sound "hit" that a zap uses.
    cells.push_back(CheckCell<CellObject_Bobbler>("good", "cell1", CellDataPath(CellFileName(1, true)), { "default" },
        { "owww" }));
    for (int i : { 12, 10, 8, 6, 4, 2 })
        cells.push_back(CheckCell<CellObject_Bobbler>("bad", "cell" + std::to_string(i),
            CellDataPath(CellFileName(i, true)), { "default", "bad" }, { "hit", "owww" }));
    return cells;
}

} // namespace bc
