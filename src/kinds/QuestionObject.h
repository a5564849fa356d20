#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A question object: a plain object under its own type name.
class QuestionObject : public ObjectKind {
};

} // namespace bc
