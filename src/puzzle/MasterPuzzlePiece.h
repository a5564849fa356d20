#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A piece of a puzzle board: a traveller, a pipe, a converter, a blocker, a
// goal... Its object type is the piece type; its look comes from the shared
// piece data file, and what the board knows of it beyond the game object is
// its puzzle piece record. The board creates every piece itself.
class MasterPuzzlePiece : public ObjectKind {
public:
    // The piece's live record: vx, vy, movable, gx, gy, pstate, layers, subtype.
    std::string DumpFields() const override;
};

} // namespace bc
