#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A tool: what the tool bar lays out and the game logic layer treats as a tool.
class ToolObject : public ObjectKind {
};

} // namespace bc
