#pragma once

#include "kinds/ObjectKind.h"

namespace bc {

// A sub-game container that relays score and end-of-game messages.
class SubgameObject : public ObjectKind {
public:
    // "scorevalue" goes to the children of type "menu"; a message holding
    // "done", "won" or "lost" anywhere goes up to the parent, which ends the
    // sub-game; everything else is the plain object's.
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
};

} // namespace bc
