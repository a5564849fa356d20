#pragma once

#include "arcade/CellKind.h"

namespace bc {

// An enemy of the shooter play area, or the player's cannon (the player flag
// set). The cannon stands at its goal; an enemy sways from its goal to the
// right and back, 3 to 5 pixels a tick up to 150, and now and then fires.
class CellObject_Shooter : public CellKind {
public:
    static constexpr std::int16_t kSwayLimit = 150;
    static constexpr std::int16_t kFireChance = 150;

    // The sway step is drawn from the game's random numbers here.
    CellObject_Shooter();

    using CellKind::TurnOn;
    // Notes the playfield's size, clears the expiry count, arms the fire
    // chance and turns the cell on.
    void TurnOn(std::int16_t xMax, std::int16_t yMax);
    void SetGoal(std::int16_t x, std::int16_t y)
    {
        m_nXGoal = x;
        m_nYGoal = y;
    }
    void SetGoodCell(bool player) { m_bPlayer = player; }
    bool IsGoodCell() const { return m_bPlayer; }
    // The cannon moves to its goal; an enemy sways and may fire through its
    // play area (its parent).
    void Update() override;

    std::int16_t XGoal() const { return m_nXGoal; }
    std::int16_t YGoal() const { return m_nYGoal; }
    std::int16_t Sway() const { return m_nSway; }
    std::int16_t SwayStep() const { return m_nSwayStep; }
    bool MovingRight() const { return m_bMovingRight; }

    // Ticks since the enemy was hit; 0 while it was not.
    int m_nExpiredTicks = 0;

private:
    bool m_bPlayer = false;
    std::int16_t m_nPlayfieldWidth = 0;
    std::int16_t m_nPlayfieldHeight = 0;
    std::int16_t m_nXGoal = 0;
    std::int16_t m_nYGoal = 0;
    std::int16_t m_nSway = 0;
    std::int16_t m_nSwayStep = 0;
    std::int16_t m_nSwayLimit = kSwayLimit;
    bool m_bMovingRight = true;
    std::int16_t m_nFireChance = 0;
};

} // namespace bc
