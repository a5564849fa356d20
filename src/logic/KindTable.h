#pragma once

#include "scene/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

// Kinds beyond the game's own type names (MakeKindForType in
// scene/ObjectFactory.h): the headless harness and the tests bring kinds of
// their own, such as screens that record the input they get.
namespace bc {

using KindMaker = GameObjectPtr (*)();

// The game's own type names in the order they are compared; makesObject is
// false for "playareasquare", a name that is known but makes no object.
struct BuiltInType {
    std::string_view name;
    bool makesObject;
};
std::vector<BuiltInType> BuiltInTypes();

// Adds a kind under a type name (compared ignoring case) that no kind has yet; false when it is taken.
bool RegisterKind(const std::string& typeName, KindMaker make);
void UnregisterKind(const std::string& typeName);

} // namespace bc
