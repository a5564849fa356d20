#pragma once

#include "arcade/CellKind.h"

namespace bc {

// A brick of the breaker play area.
class CellObject_Blinker : public CellKind {
};

} // namespace bc
