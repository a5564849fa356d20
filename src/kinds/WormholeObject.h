#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A wormhole of the space scenes.
class WormholeObject : public ObjectKind {
};

} // namespace bc
