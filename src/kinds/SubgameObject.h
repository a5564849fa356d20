#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A sub-game container that relays score and end-of-game messages.
class SubgameObject : public ObjectKind {
};

} // namespace bc
