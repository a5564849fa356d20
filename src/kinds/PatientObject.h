#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The doctor and the patients, addressed by type and name by the game logic layer and scripts.
class PatientObject : public ObjectKind {
};

} // namespace bc
