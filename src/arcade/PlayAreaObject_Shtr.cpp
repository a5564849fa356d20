/*
 * Runs the shooter game. BuildField reads the cell list and the formation file, picks one
 * formation at random, and fills AreaCells with one enemy per formation place, then kShots shots
 * loaded from the list's last line, then the cannon from its first line. PrepareCells, GameTick,
 * GameClick, GameHover and EnemyFire find each cell by that position, and EnemyCount, read from
 * m_nFormationIndex, marks where the shots begin. GameClick fires under a cooldown that GameTick
 * counts down, and GameTick moves the cells, settles hits and ends the game. CheckCellData checks
 * the same files before play.
 */
#include "arcade/PlayAreaObject_Shtr.h"

#include "arcade/CellObject_Shooter.h"
#include "arcade/CellObject_Shot.h"
#include "platform/runtime/Random.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/Strings.h"

namespace bc {
namespace {

constexpr std::int16_t kPlayfieldWidth = 800;
constexpr std::int16_t kPlayfieldHeight = 600;
constexpr std::int16_t kCannonStartX = 400;
constexpr std::size_t kFewestListLines = 3;
// The last look of a cell list (its line) whose enemies cannot be named like
// the cannon: the next one names its enemy in the first place "cell111".
constexpr std::size_t kLastLookNamedApart = 10;

// Whether the point (x, y) or the point (x + width, y) of a shot lies on the target.
bool EdgeOn(GameObject& target, int x, int y, int width)
{
    return target.AreWeOnTheObject(x, y) || target.AreWeOnTheObject(x + width, y);
}

} // namespace

// m_nFormationIndex counts from 1. An index of 0, which BuildField sets when there is no field, or
// any index past the list gives no enemies; an index of 3 gives the size of the third formation.
int PlayAreaObject_Shtr::EnemyCount() const
{
    if (m_nFormationIndex < 1 || static_cast<std::size_t>(m_nFormationIndex) > m_cFormations.size())
        return 0;
    return static_cast<int>(m_cFormations[static_cast<std::size_t>(m_nFormationIndex) - 1].size());
}

std::optional<std::vector<CellListEntry>> PlayAreaObject_Shtr::ReadUsableCellList(ReportProblems report)
{
    if (CellListPath().empty()) {
        if (report == ReportProblems::Yes) {
            const bool haveCellFile = !CellFilePath().empty();
            ReportDataProblem(haveCellFile ? CellFilePath() : (OwnDataFile().empty() ? ObjectName() : OwnDataFile()),
                haveCellFile ? 4 : 6,
                "shooter '" + ObjectName() + "' has no cell list, so no cells: its game cannot start");
        }
        return std::nullopt;
    }
    const DataReferenceScope reference(CellListPath(), CellFilePath(), 4);
    std::optional<std::vector<CellListEntry>> list = ReadCellList(CellListPath(), CurrentDirectory(), report);
    if (!list)
        return std::nullopt;
    // The report's line is the list's size. One or two lines cannot hold the cannon, an enemy look
    // and the shot.
    if (list->size() < kFewestListLines) {
        if (report == ReportProblems::Yes)
            ReportDataProblem(CellListPath(), static_cast<int>(list->size()),
                "a shooter's cell list needs at least 3 lines (the cannon, an enemy look, the shot), it has "
                    + std::to_string(list->size()) + ": the game cannot start");
        return std::nullopt;
    }
    return list;
}

void PlayAreaObject_Shtr::BuildField()
{
    // The accepted cells of an earlier game are dropped first.
    m_cAcceptedCells.clear();
    const std::optional<std::vector<CellListEntry>> list = ReadUsableCellList(FilesReport());
    std::optional<std::vector<Formation>> formations = ReadFormationFile(g_strGamePath + kFormationFile, FilesReport());
    m_cFormations = formations ? std::move(*formations) : std::vector<Formation>();
    m_nFormationIndex = 0;
    // m_nFormationIndex stays 0 here and no cell is added, so EnemyCount gives 0.
    if (!list || m_cFormations.empty())
        return; // no field: the play area stays stopped

    const double formationCount = static_cast<double>(m_cFormations.size());
    // With r from Rnd, the index runs from 1 at r 0 to the number of formations at r 1. With four
    // formations, r 0.9 gives 3.7, which rounds to 4.
    m_nFormationIndex = RoundToInt16(platform::Rnd() * (formationCount - 1) + 1);
    const int lines = static_cast<int>(list->size());

    const int enemies = EnemyCount();
    for (int i = 1; i <= enemies; ++i) {
        // Looks run from 2 at r 0 to lines - 1 at r 1, so an enemy never takes the cannon's first
        // line or the shot's last one; with five lines the looks run from 2 to 4. A name joins the
        // look and the place, so enemy 2 of look 3 is "cell32".
        const int look = RoundToInt16(platform::Rnd() * (lines - 3) + 2);
        const CellListEntry& entry = (*list)[static_cast<std::size_t>(look) - 1];
        const DataReferenceScope reference(g_strGamePath + entry.dataPath, CellListPath(), entry.line);
        const std::string type = "cell" + std::to_string(look);
        AppendCell(LoadCell<CellObject_Shooter>(type, type + std::to_string(i), entry.dataPath));
    }
    const CellListEntry& shotEntry = list->back();
    for (int j = 1; j <= kShots; ++j) {
        const DataReferenceScope reference(g_strGamePath + shotEntry.dataPath, CellListPath(), shotEntry.line);
        auto shot = std::make_shared<CellObject_Shot>();
        // Shots start hidden, and FirstHiddenShot picks a hidden one to fire.
        shot->Visible(false);
        LoadCellObject(*shot, "shot", "shot" + std::to_string(j), shotEntry.dataPath);
        AppendCell(shot);
    }
    const CellListEntry& cannonEntry = list->front();
    const DataReferenceScope reference(g_strGamePath + cannonEntry.dataPath, CellListPath(), cannonEntry.line);
    // The cannon goes last, where Cannon and GameTick look for it.
    AppendCell(LoadCell<CellObject_Shooter>("cell1", "cell111", cannonEntry.dataPath));
}

void PlayAreaObject_Shtr::PrepareCells()
{
    const std::vector<std::shared_ptr<CellKind>> cells = m_cAreaCells;
    const std::size_t enemies = static_cast<std::size_t>(EnemyCount());
    // The formation is null only when there are no enemies, and then no position reaches the enemy
    // branch that reads it.
    const Formation* formation = enemies > 0 ? &m_cFormations[static_cast<std::size_t>(m_nFormationIndex) - 1] : nullptr;
    // Every cell is turned on and hidden. Then the position decides the rest: the last cell is the
    // cannon, set at x 400 on the player row and good; the cells after the enemies are shots, set
    // at 0, 0 and good; the first cells are enemies, each set at its own formation place and bad.
    for (std::size_t p = 1; p <= cells.size(); ++p) {
        CellKind& cell = *cells[p - 1];
        cell.TurnOn();
        cell.Visible(false);
        if (p == cells.size()) {
            if (auto* cannon = dynamic_cast<CellObject_Shooter*>(&cell)) {
                cannon->TurnOn(kPlayfieldWidth, kPlayfieldHeight);
                m_nPlayerRow = kPlayerRow;
                cannon->SetGoal(kCannonStartX, kPlayerRow);
                cannon->SetGoodCell(true);
            }
        } else if (p > enemies) {
            if (auto* shot = dynamic_cast<CellObject_Shot*>(&cell)) {
                shot->TurnOn(kPlayfieldWidth, kPlayfieldHeight);
                shot->SetGoal(0, 0);
                shot->SetGoodCell(true);
            }
        } else if (auto* enemy = dynamic_cast<CellObject_Shooter*>(&cell)) {
            enemy->TurnOn(kPlayfieldWidth, kPlayfieldHeight);
            const CoordObject& home = (*formation)[p - 1];
            enemy->SetGoal(home.X, home.Y);
            enemy->SetGoodCell(false);
        }
    }
}

PlayAreaObject::TickTimer PlayAreaObject_Shtr::Timer() const
{
    // "Hard" is matched without regard to letter case; any other difficulty takes the normal
    // interval.
    const bool hard = EqualsNoCase(g_strDifficulty, "Hard");
    return { hard ? kShtrHardUpdateIntervalMs : kShtrUpdateIntervalMs, &ShtrUpdateTimerProc, &g_ptrActiveShtr };
}

bool PlayAreaObject_Shtr::TakeAcceptedCell(const std::shared_ptr<CellKind>& cell)
{
    // Every cell offered is kept and reported as taken.
    m_cAcceptedCells.push_back(cell);
    return true;
}

CellObject_Shooter* PlayAreaObject_Shtr::Cannon() const
{
    // Null when AreaCells is empty or its last cell is not a shooter.
    return m_cAreaCells.empty() ? nullptr : dynamic_cast<CellObject_Shooter*>(m_cAreaCells.back().get());
}

CellObject_Shot* PlayAreaObject_Shtr::FirstHiddenShot() const
{
    const std::size_t first = static_cast<std::size_t>(EnemyCount());
    // The shots sit just after the enemies: with six enemies they are at indexes 6 to 15. The
    // result is null when all ten are visible, so all are in flight.
    for (std::size_t i = first; i < first + kShots && i < m_cAreaCells.size(); ++i)
        if (auto* shot = dynamic_cast<CellObject_Shot*>(m_cAreaCells[i].get()); shot && !shot->Visible())
            return shot;
    return nullptr;
}

void PlayAreaObject_Shtr::EnemyFire(std::int16_t x, std::int16_t y)
{
    CellObject_Shot* shot = FirstHiddenShot();
    // An enemy cannot fire while every shot is in flight.
    if (!shot)
        return;
    shot->Visible(true);
    shot->SetGoal(x, y);
    shot->Reset();
    // The bad flag makes GameTick test this shot against the cannon instead of the enemies.
    shot->ProcessState("bad");
    shot->SetGoodCell(false);
}

void PlayAreaObject_Shtr::GameHover(int x, int y)
{
    (void)y;
    // Only x follows the pointer; the cannon stays on the player row.
    if (CellObject_Shooter* cannon = Cannon())
        cannon->SetGoal(RoundToInt16(x), m_nPlayerRow);
}

void PlayAreaObject_Shtr::GameClick(int x, int y)
{
    (void)y;
    // A click less than five ticks after the last shot does nothing, because GameTick lowers
    // m_nFireCooldown by one each tick.
    if (m_nFireCooldown != 0)
        return;
    CellObject_Shot* shot = FirstHiddenShot();
    // With no hidden shot, the click is dropped and no cooldown starts.
    if (!shot)
        return;
    m_nFireCooldown = kFireCooldown;
    if (CellObject_Shooter* cannon = Cannon())
        cannon->RunStatement("runsound fire");
    shot->Visible(true);
    // The shot starts at the pointer's x on the player row, and its good flag makes GameTick test
    // it against the enemies.
    shot->SetGoal(RoundToInt16(x), m_nPlayerRow);
    shot->Reset();
    shot->SetGoodCell(true);
}

void PlayAreaObject_Shtr::ShootEnemies(CellObject_Shot& shot, const std::vector<std::shared_ptr<CellKind>>& cells,
    int enemies)
{
    // The shot's place is read once, so every enemy is tested against the same point.
    const int x = shot.xpos();
    const int y = shot.ypos();
    // Only enemy positions are tested, so a player's shot never hits another shot or the cannon.
    for (std::size_t q = 0; q < static_cast<std::size_t>(enemies) && q < cells.size(); ++q) {
        CellKind& enemy = *cells[q];
        if (!enemy.Visible() || !EdgeOn(enemy, x, y, shot.width()))
            continue;
        auto* shooter = dynamic_cast<CellObject_Shooter*>(&enemy);
        // A value of 0 marks an enemy not yet hit. Setting it to 1 starts the count that GameTick
        // uses to hide the enemy, and it keeps a second hit from scoring again.
        if (shooter && shooter->m_nExpiredTicks == 0) {
            shooter->RunStatement("runsound hit");
            bool isValid = false;
            shooter->HandleMessage("specialeffect_flowerfireworks", this, false, isValid);
            shooter->ProcessState("bad");
            shooter->m_nExpiredTicks = 1;
        }
        // A hit enemy still stops the shots that touch it.
        shot.GettingDestroyed(true);
    }
}

void PlayAreaObject_Shtr::GameTick()
{
    // The cooldown stops at 0.
    if (m_nFireCooldown > 0)
        --m_nFireCooldown;
    bool allClear = true;
    // The walk keeps the positions of the tick's start, whatever the cells' scripts do.
    const std::vector<std::shared_ptr<CellKind>> cells = m_cAreaCells;
    const std::size_t last = cells.size();
    const std::size_t enemies = static_cast<std::size_t>(EnemyCount());
    for (std::size_t p = 1; p <= last; ++p) {
        CellKind& cell = *cells[p - 1];
        // The count of a hit enemy grows each tick, and the enemy is hidden once the count passes
        // kExpiryTicks. A hit sets 1, so the count reaches 46, and the enemy is hidden, 45 ticks
        // after the hit.
        if (cell.ObjectType() != "shot")
            if (auto* shooter = dynamic_cast<CellObject_Shooter*>(&cell); shooter && shooter->m_nExpiredTicks > 0)
                if (++shooter->m_nExpiredTicks > kExpiryTicks)
                    cell.Visible(false);
        if (p == last) {
            // The cannon is only updated here; its hits are found while walking the shots.
            cell.Update();
        } else if (p > enemies) {
            auto* shot = dynamic_cast<CellObject_Shot*>(&cell);
            if (shot && shot->Visible()) {
                if (shot->IsGoodCell()) {
                    ShootEnemies(*shot, cells, static_cast<int>(enemies));
                } else if (!shot->GettingDestroyed()) {
                    CellKind& cannon = *cells[last - 1];
                    const int bottom = shot->ypos() + shot->height();
                    if (EdgeOn(cannon, shot->xpos(), bottom, shot->width())) {
                        cannon.RunStatement("runsound hit");
                        // With two lives, the first hit leaves 1 and destroys the shot. The second
                        // leaves 0, which loses the game at once and skips the rest of the walk.
                        m_nLives = ClampToInt16(m_nLives - 1);
                        if (m_nLives <= 0) {
                            EndGame(false);
                            return;
                        }
                        shot->GettingDestroyed(true);
                    }
                }
            }
            cell.Update();
        } else if (cell.Visible()) {
            cell.Update();
            allClear = false;
        }
        if (GameEnded())
            return;
    }
    // The win comes only after the whole walk, when no enemy position held a visible cell.
    if (allClear)
        EndGame(true);
}

std::string PlayAreaObject_Shtr::DumpKindFields() const
{
    return " formation=" + std::to_string(m_nFormationIndex) + " cooldown=" + std::to_string(m_nFireCooldown);
}

std::vector<GameObjectPtr> PlayAreaObject_Shtr::CheckCellData()
{
    std::vector<GameObjectPtr> cells;
    // The formation file is read here only for its reports; its content is dropped.
    ReadFormationFile(g_strGamePath + kFormationFile, ReportProblems::Yes);
    const std::optional<std::vector<CellListEntry>> list = ReadUsableCellList(ReportProblems::Yes);
    if (!list)
        return cells;
    // Enemy names run the look and the position together: the first enemy of
    // look 11 is "cell111", the cannon's name, and the play area then keeps
    // the enemy and not the cannon among the objects it draws.
    if (list->size() > kLastLookNamedApart + 1)
        ReportDataProblem(CellListPath(), (*list)[kLastLookNamedApart].line,
            "a shooter's cell list of 12 lines or more (this one has " + std::to_string(list->size())
                + ") makes this line look 11: the enemy of look 11 in the first place of a formation is named "
                  "'cell111', as the cannon is, and the cannon is then not drawn");
    for (std::size_t line = 1; line <= list->size(); ++line) {
        const CellListEntry& entry = (*list)[line - 1];
        const DataReferenceScope reference(g_strGamePath + entry.dataPath, CellListPath(), entry.line);
        if (line == 1)
            cells.push_back(CheckCell<CellObject_Shooter>("cell1", "cell111", entry.dataPath, { "default" },
                { "fire", "hit" }));
        else if (line == list->size())
            cells.push_back(CheckCell<CellObject_Shot>("shot", "shot1", entry.dataPath, { "default", "bad" }, {}));
        else
            cells.push_back(CheckCell<CellObject_Shooter>("cell" + std::to_string(line), "cell" + std::to_string(line) + "1",
                entry.dataPath, { "default", "bad" }, { "hit" }));
    }
    return cells;
}

} // namespace bc
