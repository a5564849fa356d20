#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The bobbler play area.
class PlayAreaObject_Bob : public ObjectKind {
};

} // namespace bc
