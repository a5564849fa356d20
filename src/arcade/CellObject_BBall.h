#pragma once

#include "arcade/CellKind.h"

namespace bc {

// The ball of the breaker play area.
class CellObject_BBall : public CellKind {
};

} // namespace bc
