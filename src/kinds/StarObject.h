#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A star of the space scenes.
class StarObject : public ObjectKind {
};

} // namespace bc
