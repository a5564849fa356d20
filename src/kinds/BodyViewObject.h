#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A body view: a plain object under its own type name.
class BodyViewObject : public ObjectKind {
};

} // namespace bc
