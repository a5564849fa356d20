#pragma once

#include "kinds/ObjectKind.h"
#include "scene/QuestionEntry.h"

namespace bc {

// A question object: a plain object under its own type name. The question
// entries that pair puzzle states with sounds are g_cQuestionEntries.
class QuestionObject : public ObjectKind {
};

} // namespace bc
