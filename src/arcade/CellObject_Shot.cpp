/*
 * Flies a shot from its start point, up for the player and down for enemies, by a distance that
 * grows 12 a tick. The shot is hidden once it passes the top or the lower limit, or when its life
 * runs out after a hit.
 */
#include "arcade/CellObject_Shot.h"

namespace bc {

void CellObject_Shot::TurnOn(std::int16_t xMax, std::int16_t yMax)
{
    m_nPlayfieldWidth = xMax;
    m_nPlayfieldHeight = yMax;
    GameObject::TurnOn();
}

void CellObject_Shot::Reset()
{
    m_nTravelled = 0;
    m_bGettingDestroyed = false;
    m_nSpeed = kSpeed;
    m_nLife = kLife;
    GameObject::ProcessState("default");
    m_nLowerLimit = kLowerLimit;
}

void CellObject_Shot::GettingDestroyed(bool value)
{
    m_bGettingDestroyed = value;
    if (value)
        GameObject::ProcessState("bad");
    m_nLife = 2;
}

void CellObject_Shot::Update()
{
    // Life only counts down after a hit: GettingDestroyed sets it to 2, the next two ticks take it
    // to 0, and the third tick hides the shot and refills life to 100.
    if (m_nLife == 0) {
        Visible(false);
        m_nLife = kLife;
        return;
    }
    if (m_bGettingDestroyed)
        --m_nLife;
    xpos(m_nStartX);
    auto fly = [this] { m_nTravelled = ClampToInt16(m_nTravelled + m_nSpeed); };
    if (m_bPlayer) {
        ypos(ClampToInt16(m_nStartY - m_nTravelled));
        if (m_nStartY < m_nTravelled)
            Visible(false);
        else
            fly();
    } else {
        const int y = m_nStartY + m_nTravelled;
        ypos(ClampToInt16(y));
        if (y > m_nLowerLimit)
            Visible(false);
        else
            fly();
    }
}

} // namespace bc
