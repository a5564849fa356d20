#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A puzzle piece, created by the puzzle board.
class MasterPuzzlePiece : public ObjectKind {
};

} // namespace bc
