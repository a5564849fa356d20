#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A planet of the space scenes.
class PlanetObject : public ObjectKind {
};

} // namespace bc
