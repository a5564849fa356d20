#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A shooting star of the space scenes.
class shootingStar : public ObjectKind {
};

} // namespace bc
