#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// Buttons, dialogs, keys and inventions: a plain object under its own type names.
class ButtonObject : public ObjectKind {
};

} // namespace bc
