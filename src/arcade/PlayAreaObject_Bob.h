#pragma once

#include "arcade/PlayAreaObject.h"

namespace bc {

// The bobbler: thirty cells float over the screen, half good and half bad;
// the player zaps the bad ones with clicks. A click on a good cell, or on a
// bad one already zapped, costs a life and lets three more bad cells out.
// Zapping every bad cell wins, losing the last life loses.
//
// Lives start at 5 when the play area is made and are never given back, not
// even by a new game: a game that starts with none is lost at its first penalty.
class PlayAreaObject_Bob : public PlayAreaObject {
public:
    static constexpr std::int16_t kLives = 5;
    static constexpr int kFirstCells = 30;
    // Penalties let cells out while fewer than this many were made.
    static constexpr int kMostCellsBeforeSpawning = 40;
    static constexpr int kSpawnedPerPenalty = 3;

    PlayAreaObject_Bob() { m_nLives = kLives; }

    std::vector<GameObjectPtr> CheckCellData() override;

    std::int16_t CellsMade() const { return m_nCellsMade; }
    // The data file of cell number i ("\gooddata.txt", "\cell1data.txt" ...
    // "\cell6data.txt"); spawned cells are never good.
    static std::string CellFileName(int i, bool firstCells);
    // Lets out count more bad cells.
    void SpawnBadCells(int count);

protected:
    void BuildField() override;
    TickTimer Timer() const override;
    bool StopsBeforeEnding() const override { return false; }
    // Without a bad cell in the state "default" the first tick would win.
    std::optional<DataProblem> NothingToWin() const override;
    void GameTick() override;
    void GameClick(int x, int y) override;

private:
    void MakeCell(int number, bool good, bool firstCells);

    std::int16_t m_nCellsMade = 0;
};

} // namespace bc
