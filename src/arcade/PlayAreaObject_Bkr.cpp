/*
 * Runs the breaker game. BuildField lays kBricks blinker bricks on a grid whose column count and
 * row divisor are drawn at random, and adds a ball and a paddle as children that are not in
 * AreaCells. Each tick, the ball marks the bricks it hits as "bad", and each "bad" brick is hidden
 * after kExpiryTicks ticks. A field with no visible brick is won. A ball in the gutter costs a
 * life: at zero lives the game is lost; otherwise "replaygame" moves to phase 2, which holds the
 * ticks until "restartgame". Hovering moves the paddle's goal to the pointer's x.
 */
#include "arcade/PlayAreaObject_Bkr.h"

#include "arcade/CellObject_BBall.h"
#include "arcade/CellObject_Blinker.h"
#include "arcade/PlayAreaVerbs.h"
#include "platform/runtime/Random.h"
#include "shell/GameFiles.h"
#include "shell/GameTimers.h"
#include "shell/Strings.h"

namespace bc {
namespace {

constexpr std::int16_t kPaddleStartX = 350;

} // namespace

std::string PlayAreaObject_Bkr::BrickFileName(int i)
{
    // The first divisor that fits wins. For example, 12 gives cell1, 10 gives cell2, 8 gives
    // cell3, 9 gives cell4 and 7 gives cell5. 6 gives cell1, even though it is also divisible by
    // 3.
    if (i % 6 == 0)
        return "\\cell1data.txt";
    if (i % 5 == 0)
        return "\\cell2data.txt";
    if (i % 4 == 0)
        return "\\cell3data.txt";
    if (i % 3 == 0)
        return "\\cell4data.txt";
    return "\\cell5data.txt";
}

std::pair<std::int16_t, std::int16_t> PlayAreaObject_Bkr::BrickPlace(int i, int columns, int d)
{
    // For example, i 7, 5 columns and d 5 give x = 2*50+100 = 200 and y = round(1.4)*50 = 50.
    return { static_cast<std::int16_t>((i % columns) * 50 + 100),
        RoundToInt16(RoundToInt16(static_cast<double>(i) / d) * 50.0) };
}

void PlayAreaObject_Bkr::BuildField()
{
    int columns = RoundToInt16(platform::Rnd() * 10 + 1);
    // Values below 3 become 5, and values of 4 or less for d also become 5.
    if (columns < 3)
        columns = 5;
    int d = RoundToInt16(platform::Rnd() * 9 + 1);
    if (d <= 4)
        d = 5;
    for (int i = 1; i <= kBricks; ++i) {
        auto brick = LoadCell<CellObject_Blinker>("cell1", "cell" + std::to_string(i), CellDataPath(BrickFileName(i)));
        // Only the bricks go into AreaCells, so StartGame, StopGame and NothingToWin deal with
        // bricks alone.
        AppendCell(brick);
        const auto [x, y] = BrickPlace(i, columns, d);
        brick->MoveTo(x, y);
        brick->Visible(true);
        brick->TurnOn();
    }
    m_ptrBall = LoadCell<CellObject_BBall>("shot", "shot1", CellDataPath("\\balldata.txt"));
    GameObject::AddChildObject(m_ptrBall);
    m_ptrBall->MoveTo(CellObject_BBall::kStartX, CellObject_BBall::kStartY);
    m_ptrBall->TurnOn();

    m_ptrPaddle = std::make_shared<CellObject_Blinker>();
    // Built directly, not through LoadCell, so that the good-cell flag is set before the load.
    m_ptrPaddle->SetGoodCell(true);
    LoadCellObject(*m_ptrPaddle, "paddle", "paddle1", CellDataPath("\\paddledata.txt"));
    GameObject::AddChildObject(m_ptrPaddle);
    m_ptrPaddle->MoveTo(kPaddleStartX, kPaddleRow);
    // The goal starts where the paddle stands, so it stays still until the first hover.
    m_ptrPaddle->SetGoal(kPaddleStartX, kPaddleRow);
    m_ptrPaddle->TurnOn();
}

PlayAreaObject::TickTimer PlayAreaObject_Bkr::Timer() const
{
    return { kBkrUpdateIntervalMs, &BkrUpdateTimerProc, &g_ptrActiveBkr };
}

bool PlayAreaObject_Bkr::HandleKindMessage(const std::string& message)
{
    if (PlayAreaTakes(VerbRow(kPlayAreaVerbs, "replaygame"), message)) {
        // Sets phase 2, which stops UpdateGameData from ticking until "restartgame" sets phase 1
        // again.
        PauseForReplay();
        return true;
    }
    if (PlayAreaTakes(VerbRow(kPlayAreaVerbs, "restartgame"), message)) {
        m_nPhase = 1;
        return true;
    }
    return false;
}

std::optional<DataProblem> PlayAreaObject_Bkr::NothingToWin() const
{
    for (const std::shared_ptr<CellKind>& brick : m_cAreaCells)
        if (HasStateAsWritten(*brick, "bad"))
            return std::nullopt;
    // Brick 1 takes cell5data.txt, so that file is named when no brick exists to locate the state.
    const std::string dataPath = CellDataPath(BrickFileName(1));
    DataProblem problem = m_cAreaCells.empty() ? DataProblem { g_strGamePath + dataPath, 0, {} }
                                               : StatePlace(*m_cAreaCells.front(), "bad", dataPath);
    problem.message = "breaker '" + ObjectName()
        + "' has no brick with a state \"bad\" (written so, in lower case) for the ball to mark, so no brick to hide: "
          "its game cannot start";
    return problem;
}

void PlayAreaObject_Bkr::PauseForReplay()
{
    m_nPhase = 2;
    bool isValid = false;
    GameObject::NotifyParent("showobj_replay", false, isValid);
}

void PlayAreaObject_Bkr::GameHover(int x, int y)
{
    (void)y;
    if (m_ptrPaddle)
        m_ptrPaddle->SetGoal(RoundToInt16(x), kPaddleRow);
}

void PlayAreaObject_Bkr::GameTick()
{
    // The field of a game that ended has neither.
    if (!m_ptrBall || !m_ptrPaddle)
        return;
    // Local copies keep the ball and paddle alive for the whole tick.
    const std::shared_ptr<CellObject_BBall> ball = m_ptrBall;
    const std::shared_ptr<CellObject_Blinker> paddle = m_ptrPaddle;
    bool anyBrick = false;
    for (const std::shared_ptr<CellKind>& cell : std::vector(m_cAreaCells)) {
        if (!cell->Visible())
            continue;
        anyBrick = true;
        auto* brick = dynamic_cast<CellObject_Blinker*>(cell.get());
        // A visible "bad" brick still counts as a brick, so the game is not won until the last one
        // is hidden.
        if (cell->CurrentState() == "bad") {
            if (brick && ++brick->m_nExpiredTicks > kExpiryTicks)
                cell->Visible(false);
            continue;
        }
        if (ball->DidWeHitCell(*cell)) {
            cell->ProcessState("bad");
            cell->RunStatement("runsound bounce");
            ball->ChangeDirection(*cell, 1);
            bool isValid = false;
            ball->HandleMessage("specialeffect_flowerfireworks", this, false, isValid);
        }
        // Stops the tick as soon as something run for this brick has ended the game.
        if (GameEnded())
            return;
    }
    if (!anyBrick) {
        EndGame(true);
        return;
    }
    if (ball->DidWeHitCell(*paddle))
        ball->ChangeDirection(*paddle, 1);
    ball->Update();
    paddle->Update();
    if (ball->DidWeHitTheGutter()) {
        ball->RunStatement("runsound hit");
        ball->ResetBall();
        m_nLives = ClampToInt16(m_nLives - 1);
        if (m_nLives == 0) {
            EndGame(false);
        } else {
            bool isValid = false;
            // Goes through the play area's own dispatch, which takes "replaygame" in
            // HandleKindMessage and pauses in phase 2.
            HandleMessage("replaygame", nullptr, false, isValid);
        }
    }
}

std::vector<GameObjectPtr> PlayAreaObject_Bkr::CheckCellData()
{
    std::vector<GameObjectPtr> cells;
    // These five indices give each of the five brick data files exactly once.
    for (int i : { 6, 5, 4, 3, 1 })
        cells.push_back(CheckCell<CellObject_Blinker>("cell1", "cell" + std::to_string(i), CellDataPath(BrickFileName(i)),
            { "default", "bad" }, { "bounce" }));
    cells.push_back(CheckCell<CellObject_BBall>("shot", "shot1", CellDataPath("\\balldata.txt"), { "default" },
        { "bounce", "hit" }));
    cells.push_back(CheckCell<CellObject_Blinker>("paddle", "paddle1", CellDataPath("\\paddledata.txt"), { "default" }, {}));
    return cells;
}

} // namespace bc
