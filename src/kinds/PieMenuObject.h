#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A menu that places its children on a circle.
class PieMenuObject : public ObjectKind {
};

} // namespace bc
