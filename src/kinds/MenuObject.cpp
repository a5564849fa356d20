#include "kinds/MenuObject.h"

#include "shell/Strings.h"

namespace bc {

void MenuObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    if (ContainsNoCase(message, "scorevalue"))
        NotifyChild(message, "scoring");
    else
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
}

} // namespace bc
