#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A menu that relays score messages. Children offered to it are loaded but not
// kept, as menus have always behaved: game folders were made against that.
class MenuObject : public ObjectKind {
public:
    void AddChildObject(const GameObjectPtr& newObject) override { (void)newObject; }
};

} // namespace bc
