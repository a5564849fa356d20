#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// Every screen and overlay: the root of an object tree. The screen named "tools" is the tool bar.
class ScreenObject : public ObjectKind {
};

} // namespace bc
