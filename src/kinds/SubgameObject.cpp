/*
 * Routes a sub-game's messages by verb, testing each against the whole message and its part before
 * the first underscore: score values go down to "menu" children, end-of-game verbs up to the
 * parent, and the rest to the base object.
 */
#include "kinds/SubgameObject.h"

#include "kinds/KindVerbs.h"
#include "shell/Strings.h"

namespace bc {

void SubgameObject::HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid)
{
    const std::string firstPiece = SF_splitLeft(message, "_");
    auto takes = [&](const MessageVerb& row) { return VerbMatches(row, message, firstPiece); };
    if (takes(VerbRow(kSubgameVerbs, "scorevalue")))
        NotifyChild(message, "menu");
    else if (takes(VerbRow(kSubgameVerbs, "done")) || takes(VerbRow(kSubgameVerbs, "won"))
        || takes(VerbRow(kSubgameVerbs, "lost")))
        GameObject::NotifyParent(message, verifyMode, isValid);
    else
        ObjectKind::HandleMessage(message, sender, verifyMode, isValid);
}

} // namespace bc
