/*
 * Sends a message that the "scorevalue" verb takes to the "scoring" children; the plain object
 * handles every other message.
 */
#include "kinds/MenuObject.h"

#include "kinds/KindVerbs.h"
#include "shell/Strings.h"

namespace bc {

void MenuObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    if (VerbMatches(VerbRow(kMenuVerbs, "scorevalue"), message, SF_splitLeft(message, "_")))
        NotifyChild(message, "scoring");
    else
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
}

} // namespace bc
