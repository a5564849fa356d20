#include "scene/GameObject.h"

#include "shell/Strings.h"

// FIXME: the message verbs are being written; only runstate works.
namespace bc {

void GameObject::HandleMessage(const std::string& message, GameObject*, bool, bool&)
{
    std::vector<std::string> pieces = SplitNonEmpty(message, "_");
    if (pieces.size() >= 2 && EqualsNoCase(pieces[0], "runstate"))
        RunStateAndReturn(pieces[1]);
}

void GameObject::NotifyParent(const std::string& message, bool verifyMode, bool& isValid)
{
    if (auto parent = Parent())
        parent->HandleMessage(message, this, verifyMode, isValid);
}

void GameObject::NotifyChild(const std::string&, const std::string&) { }
void GameObject::RecolourPicture(int, int, int) { }

} // namespace bc
