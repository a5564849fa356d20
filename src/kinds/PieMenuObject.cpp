#include "kinds/PieMenuObject.h"

#include <cmath>

namespace bc {
namespace {

constexpr double kRadius = 75.0;
// The circle has always been drawn with this value of pi; positions depend on it.
constexpr double kPi = 3.14;

} // namespace

void PieMenuObject::ypos(std::int16_t y)
{
    ObjectKind::ypos(y);
    PlaceChildrenOnCircle();
}

void PieMenuObject::PlaceChildrenOnCircle()
{
    const std::vector<GameObjectPtr> children = m_cChildren.Snapshot();
    const double count = static_cast<double>(children.size());
    for (std::size_t k = 0; k < children.size(); ++k) {
        const double angle = static_cast<double>(k) / count * 2.0 * kPi;
        // nearbyint rounds halves to even in the default rounding mode.
        children[k]->xpos(static_cast<std::int16_t>(std::nearbyint(kRadius * std::cos(angle))));
        children[k]->ypos(static_cast<std::int16_t>(std::nearbyint(kRadius * std::sin(angle))));
    }
}

} // namespace bc
