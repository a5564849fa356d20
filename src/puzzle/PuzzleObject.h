#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The puzzle board.
class PuzzleObject : public ObjectKind {
};

} // namespace bc
