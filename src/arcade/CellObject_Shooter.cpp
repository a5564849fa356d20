/*
 * Steps shooter cells each tick: the cannon jumps to its goal, while an enemy stands at its goal
 * plus a sway that grows or shrinks by its step and reverses at 0 or the limit. An enemy fires
 * through its play area when the scaled random draw rounds to exactly 1.
 */
#include "arcade/CellObject_Shooter.h"

#include "arcade/PlayAreaObject.h"
#include "platform/runtime/Random.h"

namespace bc {

CellObject_Shooter::CellObject_Shooter()
    : m_nSwayStep(RoundToInt16(platform::Rnd() * 2 + 3))
{
}

void CellObject_Shooter::TurnOn(std::int16_t xMax, std::int16_t yMax)
{
    m_nPlayfieldWidth = xMax;
    m_nPlayfieldHeight = yMax;
    m_nExpiredTicks = 0;
    m_nFireChance = kFireChance;
    GameObject::TurnOn();
}

void CellObject_Shooter::Update()
{
    if (m_bPlayer) {
        MoveTo(m_nXGoal, m_nYGoal);
        return;
    }
    MoveTo(ClampToInt16(m_nXGoal + m_nSway), m_nYGoal);
    m_nSway = ClampToInt16(m_nSway + (m_bMovingRight ? m_nSwayStep : -m_nSwayStep));
    if (m_nSway >= m_nSwayLimit || m_nSway <= 0)
        m_bMovingRight = !m_bMovingRight;
    if (RoundToInt16(platform::Rnd() * m_nFireChance) == 1)
        if (PlayAreaObject* playArea = PlayAreaObject::Of(*this))
            playArea->EnemyFire(xpos(), ypos());
}

} // namespace bc
