#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The shooter play area.
class PlayAreaObject_Shtr : public ObjectKind {
};

} // namespace bc
