#pragma once

#include "scene/GameObject.h"

#include <memory>
#include <string>

namespace bc {

// Builds a game object from its descriptor file (a full path: the game folder
// followed by a data path): reads the nine descriptor lines, makes the kind
// that the type name chooses and loads it. Null, reported, when the file is
// missing or short, the type makes no object, or trees nest impossibly deep.
GameObjectPtr CreateGameObject(const std::string& descriptorPath, std::int32_t drawingSurface,
    const std::shared_ptr<MessageReceiver>& parent);

// The kind for a descriptor's type name (compared ignoring case), or null
// for "playareasquare" and names that make no object. Defined with the kinds.
GameObjectPtr MakeKindForType(const std::string& typeName);

} // namespace bc
