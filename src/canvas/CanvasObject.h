#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The painting canvas.
class CanvasObject : public ObjectKind {
};

} // namespace bc
