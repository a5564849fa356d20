/*
 * Bounces a bobbler cell around the 800 x 600 screen. The constructor draws a starting velocity
 * from the game's random numbers; Update then replaces a component with a fixed crossing speed,
 * pointing away from the edge, once the cell reaches that edge.
 */
#include "arcade/CellObject_Bobbler.h"

#include "platform/runtime/Random.h"

namespace bc {
namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr std::int16_t kCrossingX = 10;
constexpr std::int16_t kCrossingY = 8;

} // namespace

CellObject_Bobbler::CellObject_Bobbler()
{
    m_nHorizontal = RoundToInt16(platform::Rnd() * 8 - 4);
    m_nVertical = RoundToInt16(platform::Rnd() * 10 - 5);
}

void CellObject_Bobbler::Update()
{
    const int x = xpos();
    const int y = ypos();
    if (x > 0) {
        if (x + width() >= kScreenWidth)
            m_nHorizontal = -kCrossingX;
    } else {
        m_nHorizontal = kCrossingX;
    }
    if (y > 0) {
        if (y + height() >= kScreenHeight)
            m_nVertical = -kCrossingY;
    } else {
        m_nVertical = kCrossingY;
    }
    MoveTo(ClampToInt16(x + m_nHorizontal), ClampToInt16(y + m_nVertical));
}

} // namespace bc
