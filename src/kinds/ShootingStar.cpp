#include "kinds/ShootingStar.h"

#include "scene/FramePlan.h"

#include <algorithm>

namespace bc {
namespace {

constexpr int kStepPerFrame = 20;

} // namespace

void shootingStar::Refresh(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY)
{
    // It moves once per drawn frame, so every frame is new.
    if (FramePlan::Planning()) {
        FramePlan::MarkChanging();
        return;
    }
    // Far off the screen the star stops rather than wrapping round to the left.
    xpos(static_cast<std::int16_t>(std::min<int>(xpos() + kStepPerFrame, INT16_MAX)));
    ObjectKind::Refresh(target, offsetX, offsetY);
}

} // namespace bc
