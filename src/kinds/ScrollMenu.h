#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A menu that shows a page of tools with arrow buttons beside it.
class ScrollMenu : public ObjectKind {
};

} // namespace bc
