#pragma once

#include "arcade/CellKind.h"

namespace bc {

// A cell of the bobbler play area. It drifts at its first random velocity
// until it touches an edge of the 800 x 600 screen; from then on it crosses at
// 10 pixels a tick sideways and 8 up or down, away from each edge it touched.
class CellObject_Bobbler : public CellKind {
public:
    // The velocity is drawn from the game's random numbers here.
    CellObject_Bobbler();

    void Update() override;

    std::int16_t HorizontalVelocity() const { return m_nHorizontal; }
    std::int16_t VerticalVelocity() const { return m_nVertical; }

private:
    std::int16_t m_nHorizontal = 0;
    std::int16_t m_nVertical = 0;
};

} // namespace bc
