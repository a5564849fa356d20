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

// The kind for a type name (compared ignoring case), or null for names that
// make no object.
using KindTable = GameObjectPtr (*)(const std::string& typeName);
// The kinds live above the scene: the program gives their table
// (logic/KindTable.h) before it makes any object.
void SetKindTable(KindTable table);
// The kind for a descriptor's type name from that table.
GameObjectPtr MakeKindForType(const std::string& typeName);

} // namespace bc
