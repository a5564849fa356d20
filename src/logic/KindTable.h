#pragma once

#include "scene/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace bc {

// Gives the object factory (scene/ObjectFactory.h) the table of the game's
// kinds; every program calls it before it makes an object.
void UseGameKinds();

// The game's own type names in the order they are compared; makesObject is
// false for "playareasquare", a name that is known but makes no object.
struct BuiltInType {
    std::string_view name;
    bool makesObject;
};
std::vector<BuiltInType> BuiltInTypes();

// Kinds beyond the game's own type names: the headless harness and the tests
// bring kinds of their own, such as screens that record the input they get.
using KindMaker = GameObjectPtr (*)();

// Adds a kind under a type name (compared ignoring case) that no kind has yet; false when it is taken.
bool RegisterKind(const std::string& typeName, KindMaker make);
void UnregisterKind(const std::string& typeName);

} // namespace bc
