#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// The base of the play areas' cell kinds. A cell keeps no children, and a play
// area's turn-off reaches its cells without turning them off.
class CellKind : public ObjectKind {
public:
    void TurnOff() override { }
    void AddChildObject(const GameObjectPtr& newObject) override { (void)newObject; }
};

} // namespace bc
