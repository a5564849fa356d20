#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A menu that relays score messages. Children offered to it are loaded but not
// kept, as menus have always behaved: game folders were made against that.
class MenuObject : public ObjectKind {
public:
    void AddChildObject(const GameObjectPtr& newObject) override { (void)newObject; }
    // "scorevalue" (anywhere, any case) goes to the children of type "scoring"
    // and no further; everything else is the plain object's.
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
};

} // namespace bc
