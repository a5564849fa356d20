#pragma once

#include "arcade/PlayAreaObject.h"

namespace bc {

class CellObject_BBall;
class CellObject_Blinker;

// The breaker: a paddle that follows the pointer bounces a ball into a wall
// of 32 bricks laid out at random (bricks may overlap). A brick the ball
// touches is marked and hidden 46 ticks later; when every brick is hidden the
// game is won. A ball lost at the bottom pauses the game until "restartgame";
// the third one loses it.
//
// AreaCells holds the bricks; the ball and the paddle are children of the
// play area's object but not in AreaCells.
class PlayAreaObject_Bkr : public PlayAreaObject {
public:
    static constexpr std::int16_t kLives = 3;
    static constexpr int kBricks = 32;
    static constexpr int kExpiryTicks = 45;
    static constexpr std::int16_t kPaddleRow = 550;

    std::vector<GameObjectPtr> CheckCellData() override;

    const std::shared_ptr<CellObject_BBall>& Ball() const { return m_ptrBall; }
    const std::shared_ptr<CellObject_Blinker>& Paddle() const { return m_ptrPaddle; }
    // The data file of brick i ("\cell1data.txt" to "\cell5data.txt").
    static std::string BrickFileName(int i);
    // Where brick i stands for a layout of the given columns and rows step d.
    static std::pair<std::int16_t, std::int16_t> BrickPlace(int i, int columns, int d);

protected:
    void NewGameLives() override { m_nLives = kLives; }
    void BuildField() override;
    TickTimer Timer() const override;
    // "replaygame" pauses after a lost ball, "restartgame" plays on.
    bool HandleKindMessage(const std::string& message) override;
    // A brick is hidden only once it is in the state "bad": without one that
    // can take it the game would never be won.
    std::optional<DataProblem> NothingToWin() const override;
    void GameTick() override;
    void GameHover(int x, int y) override;

private:
    void PauseForReplay();

    std::shared_ptr<CellObject_BBall> m_ptrBall;
    std::shared_ptr<CellObject_Blinker> m_ptrPaddle;
};

} // namespace bc
