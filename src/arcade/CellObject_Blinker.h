#pragma once

#include "arcade/CellKind.h"

namespace bc {

// A brick of the breaker play area, or its paddle (the player flag set),
// which stands wherever its goal is on every tick. Bricks do not move.
class CellObject_Blinker : public CellKind {
public:
    void SetGoal(std::int16_t x, std::int16_t y)
    {
        m_nXGoal = x;
        m_nYGoal = y;
    }
    void SetGoodCell(bool player) { m_bPlayer = player; }
    bool IsGoodCell() const { return m_bPlayer; }
    void Update() override
    {
        if (m_bPlayer)
            MoveTo(m_nXGoal, m_nYGoal);
    }

    std::int16_t XGoal() const { return m_nXGoal; }
    std::int16_t YGoal() const { return m_nYGoal; }

    // Ticks since the brick was hit; 0 while it was not.
    int m_nExpiredTicks = 0;

private:
    bool m_bPlayer = false;
    std::int16_t m_nXGoal = 0;
    std::int16_t m_nYGoal = 0;
};

} // namespace bc
