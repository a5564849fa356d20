#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// Named point counters that scripts change by message.
class PointSystemObject : public ObjectKind {
};

} // namespace bc
