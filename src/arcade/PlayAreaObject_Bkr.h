#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The breaker play area.
class PlayAreaObject_Bkr : public ObjectKind {
};

} // namespace bc
