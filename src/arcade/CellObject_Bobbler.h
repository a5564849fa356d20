#pragma once

#include "arcade/CellKind.h"

namespace bc {

// A cell of the bobbler play area.
class CellObject_Bobbler : public CellKind {
};

} // namespace bc
