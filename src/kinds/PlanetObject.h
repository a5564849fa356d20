#pragma once

#include "kinds/ObjectKind.h"

#include <optional>

namespace bc {

// A planet of the space scenes.
class PlanetObject : public ObjectKind {
public:
    // Planets do not move: there is no velocity to give.
    std::optional<double> GetVelocity() const { return std::nullopt; }
};

} // namespace bc
