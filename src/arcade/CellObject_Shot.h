#pragma once

#include "arcade/CellKind.h"

namespace bc {

// A shot of the shooter play area.
class CellObject_Shot : public CellKind {
};

} // namespace bc
