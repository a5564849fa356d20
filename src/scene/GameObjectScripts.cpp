#include "scene/GameObject.h"

// FIXME: scripts are being written.
namespace bc {

void GameObject::Interpret(const std::string&, bool, bool&) { }
void GameObject::LoadScriptFile(const std::string&) { }
void GameObject::RunCurrentStateScript(const std::string&) { }
void GameObject::RunNamedScript(const std::string&) { }

} // namespace bc
