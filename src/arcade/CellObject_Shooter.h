#pragma once

#include "arcade/CellKind.h"

namespace bc {

// The shooter of the shooter play area.
class CellObject_Shooter : public CellKind {
};

} // namespace bc
