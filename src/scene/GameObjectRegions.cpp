#include "scene/GameObject.h"

// FIXME: regions and pointer actions are being written.
namespace bc {

bool GameObject::AreWeOnTheObject(int, int) { return false; }
std::string GameObject::PeekCurrentState(int, int, const std::string&) { return "nothing"; }
void GameObject::UpdateGameObject(int, int, const std::string&) { }
std::string GameObject::FindRegionAt(int, int) { return ""; }
std::vector<Region> GameObject::LoadRegionFile(const std::string&) { return {}; }

} // namespace bc
