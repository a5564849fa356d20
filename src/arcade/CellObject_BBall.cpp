/*
 * Moves the breaker's ball. Update turns it at the screen edges each tick, DidWeHitCell tests
 * overlap by corners, and ChangeDirection sets a new velocity from the angle between the ball's
 * and the cell's top-left corners. Each bounce plays "runsound bounce".
 */
#include "arcade/CellObject_BBall.h"

#include <algorithm>
#include <cmath>

namespace bc {
namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
// Cells from this row down count as the paddle.
constexpr int kPaddleRow = 400;
// The game's own degree factor and pi, kept as they are: the angles at the
// edges of the steepness rules depend on them.
constexpr double kDegreesPerRadian = 57.295827908797776;
constexpr double kPi = 3.14159;
constexpr double kSteepest = 2.0;

// True when any of the four corners of corners lies on target; testing both ways also catches a
// cell that holds all of the ball's corners.
bool CornerOn(GameObject& target, const GameObject& corners)
{
    const int x = corners.xpos();
    const int y = corners.ypos();
    const int right = x + corners.width();
    const int bottom = y + corners.height();
    return target.AreWeOnTheObject(x, y) || target.AreWeOnTheObject(right, y) || target.AreWeOnTheObject(x, bottom)
        || target.AreWeOnTheObject(right, bottom);
}

} // namespace

bool CellObject_BBall::DidWeHitCell(GameObject& cell)
{
    return CornerOn(cell, *this) || CornerOn(*this, cell);
}

void CellObject_BBall::ChangeDirection(const GameObject& cell, std::int16_t flag)
{
    (void)flag;
    // dx is the ball's offset right of the cell and dy its offset above it, so angle is the
    // direction from cell to ball, 0 to 360 counterclockwise: 20 right and 20 above give 45.
    const double dx = static_cast<double>(xpos() - cell.xpos());
    const double dy = static_cast<double>(cell.ypos() - ypos());
    double angle = 0;
    if (dx != 0) {
        angle = std::atan(dy / dx) * kDegreesPerRadian;
        if (dx < 0)
            angle += 180;
        else if (angle < 0)
            angle += 360;
    } else {
        angle = (dy < 0 && cell.ypos() <= kPaddleRow) ? 270 : 90;
    }
    // The capped slope sets the vertical speed in tenths: 45 degrees gives tan about 1 and
    // VelocityY 10; 70 degrees gives about 2.75, capped to 2, so 20. A zero becomes -1 or 1, so
    // the ball never moves flat.
    const double slope = std::clamp(std::tan(angle / 180 * kPi), -kSteepest, kSteepest);
    m_nVelocityY = RoundToInt16(slope * 10);
    if (m_nVelocityY == 0)
        m_nVelocityY = slope <= 0 ? -1 : 1;
    m_nVelocityX = kSpeed;
    if (cell.ypos() >= kPaddleRow) {
        if (angle <= 90)
            m_nVelocityY = static_cast<std::int16_t>(-m_nVelocityY);
        if (angle >= 90)
            m_nVelocityX = -kSpeed;
    } else if (angle >= 315 || angle <= 45 || (angle >= 135 && angle < 225)) {
        m_nVelocityX = -kSpeed;
    }
    RunStatement("runsound bounce");
}

void CellObject_BBall::Update()
{
    bool bounced = false;
    const int x = xpos();
    const int y = ypos();
    if (x > 0) {
        if (x + width() >= kScreenWidth) {
            m_nVelocityX = -kSpeed;
            bounced = true;
        }
    } else {
        m_nVelocityX = kSpeed;
        bounced = true;
    }
    if (y > 0) {
        if (y + height() >= kScreenHeight) {
            m_bGutter = true;
            m_nVelocityY = -kSpeed;
        }
    } else {
        m_nVelocityY = kSpeed;
        bounced = true;
    }
    MoveTo(ClampToInt16(x + m_nVelocityX), ClampToInt16(y + m_nVelocityY));
    if (bounced)
        RunStatement("runsound bounce");
}

void CellObject_BBall::ResetBall()
{
    m_bGutter = false;
    m_nVelocityX = kSpeed;
    m_nVelocityY = kSpeed;
    MoveTo(kStartX, kStartY);
}

} // namespace bc
