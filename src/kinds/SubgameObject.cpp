#include "kinds/SubgameObject.h"

#include "shell/Strings.h"

namespace bc {

void SubgameObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    if (ContainsNoCase(message, "scorevalue"))
        NotifyChild(message, "menu");
    else if (ContainsNoCase(message, "done") || ContainsNoCase(message, "won") || ContainsNoCase(message, "lost"))
        GameObject::NotifyParent(message, verifyMode, isValid);
    else
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
}

} // namespace bc
