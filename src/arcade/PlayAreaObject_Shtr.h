#pragma once

#include "arcade/PlayAreaObject.h"

namespace bc {

class CellObject_Shooter;
class CellObject_Shot;

// The shooter: a cannon on a row near the bottom follows the pointer sideways
// and fires upwards on a click; a formation of enemies, chosen at random from
// the formation file, sways and fires back. Two hits on the cannon lose the
// game, clearing every enemy wins it.
//
// AreaCells holds, in this order: the enemies, the ten shots that the player
// and the enemies share, and the cannon. The rules find each by its position.
class PlayAreaObject_Shtr : public PlayAreaObject {
public:
    static constexpr std::int16_t kLives = 2;
    static constexpr std::int16_t kPlayerRow = 535;
    static constexpr std::int16_t kFireCooldown = 5;
    static constexpr int kShots = 10;
    // An enemy hit this many ticks ago and more is hidden.
    static constexpr int kExpiryTicks = 45;

    void EnemyFire(std::int16_t x, std::int16_t y) override;
    std::vector<GameObjectPtr> CheckCellData() override;

    const std::vector<Formation>& Formations() const { return m_cFormations; }
    std::int16_t FormationIndex() const { return m_nFormationIndex; }
    std::int16_t PlayerRow() const { return m_nPlayerRow; }
    std::int16_t FireCooldown() const { return m_nFireCooldown; }
    const std::vector<std::shared_ptr<CellKind>>& AcceptedCells() const { return m_cAcceptedCells; }
    // The number of enemies of the present formation (0 when there is none).
    int EnemyCount() const;

protected:
    void NewGameLives() override { m_nLives = kLives; }
    void BuildField() override;
    void PrepareCells() override;
    TickTimer Timer() const override;
    bool HasPhase() const override { return false; }
    bool TakeAcceptedCell(const std::shared_ptr<CellKind>& cell) override;
    void GameTick() override;
    void GameClick(int x, int y) override;
    void GameHover(int x, int y) override;
    std::string DumpKindFields() const override;

private:
    // The cell list when it names at least the cannon, one enemy look and the shot.
    std::optional<std::vector<CellListEntry>> ReadUsableCellList(ReportProblems report);
    CellObject_Shot* FirstHiddenShot() const;
    CellObject_Shooter* Cannon() const;
    void ShootEnemies(CellObject_Shot& shot, const std::vector<std::shared_ptr<CellKind>>& cells, int enemies);

    std::vector<Formation> m_cFormations;
    std::int16_t m_nFormationIndex = 0;
    std::int16_t m_nPlayerRow = kPlayerRow;
    std::int16_t m_nFireCooldown = kFireCooldown;
    std::vector<std::shared_ptr<CellKind>> m_cAcceptedCells;
};

} // namespace bc
