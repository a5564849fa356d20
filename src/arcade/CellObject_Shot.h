#pragma once

#include "arcade/CellKind.h"

namespace bc {

// One of the shooter's ten shots, shared by the player (flying up) and the
// enemies (flying down). A shot that hits shows its "bad" state for two more
// ticks while it keeps flying, and is hidden on the third.
class CellObject_Shot : public CellKind {
public:
    static constexpr std::int16_t kLife = 100;
    static constexpr std::int16_t kSpeed = 12;
    static constexpr std::int16_t kLowerLimit = 600;

    // A new shot starts reset (its fields; it has no states yet).
    CellObject_Shot() = default;

    using CellKind::TurnOn;
    void TurnOn(std::int16_t xMax, std::int16_t yMax);
    // The point the shot flies from.
    void SetGoal(std::int16_t x, std::int16_t y)
    {
        m_nStartX = x;
        m_nStartY = y;
    }
    void SetGoodCell(bool player) { m_bPlayer = player; }
    bool IsGoodCell() const { return m_bPlayer; }
    // Ready to fly again from its start: state "default", nothing travelled.
    void Reset();
    bool GettingDestroyed() const { return m_bGettingDestroyed; }
    // True switches the shot to its state "bad"; either way two ticks of life are left.
    void GettingDestroyed(bool value);
    void Update() override;

    std::int16_t Life() const { return m_nLife; }
    std::int16_t Travelled() const { return m_nTravelled; }

private:
    bool m_bPlayer = false;
    std::int16_t m_nPlayfieldWidth = 0;
    std::int16_t m_nPlayfieldHeight = 0;
    std::int16_t m_nStartX = 0;
    std::int16_t m_nStartY = 0;
    bool m_bGettingDestroyed = false;
    std::int16_t m_nLife = kLife;
    std::int16_t m_nTravelled = 0;
    std::int16_t m_nSpeed = kSpeed;
    std::int16_t m_nLowerLimit = kLowerLimit;
};

} // namespace bc
