#pragma once

#include "arcade/CellKind.h"

namespace bc {

// The ball of the breaker play area: 10 pixels a tick each way at the start,
// bouncing off the left, right and top edges and off the cells it hits. The
// bottom edge sets the gutter flag, which the play area reads.
class CellObject_BBall : public CellKind {
public:
    static constexpr std::int16_t kStartX = 300;
    static constexpr std::int16_t kStartY = 300;
    static constexpr std::int16_t kSpeed = 10;

    // Whether a corner of the ball lies on the cell, or a corner of the cell on the ball.
    bool DidWeHitCell(GameObject& cell);
    // The ball's new direction after touching the cell (flag is always 1):
    // off the paddle (a cell at y 400 or lower down) always upwards, off a
    // brick by the angle between their top-left corners.
    void ChangeDirection(const GameObject& cell, std::int16_t flag);
    void Update() override;
    bool DidWeHitTheGutter() const { return m_bGutter; }
    // Back at (300, 300) with the starting velocity.
    void ResetBall();

    std::int16_t VelocityX() const { return m_nVelocityX; }
    std::int16_t VelocityY() const { return m_nVelocityY; }

private:
    std::int16_t m_nVelocityX = kSpeed;
    std::int16_t m_nVelocityY = kSpeed;
    bool m_bGutter = false;
};

} // namespace bc
