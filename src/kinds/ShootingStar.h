#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A shooting star of the space scenes. On the plain-window path it moves 20
// pixels to the right each time it is drawn; on the accelerated path it stands still.
class shootingStar : public ObjectKind {
public:
    void Refresh(platform::Surface& target, std::int16_t offsetX, std::int16_t offsetY) override;
};

} // namespace bc
