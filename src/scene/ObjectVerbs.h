#pragma once

#include "shell/MessageVerbs.h"

namespace bc {

// The verbs of every game object (GameObject::HandleMessage), tried in this
// order; the first that matches takes the message. The piece after the verb
// names a child, a type or a value; what follows is the payload.
inline constexpr MessageVerb kObjectVerbs[] = {
    { "showobj", VerbMatch::FirstPieceContains },
    { "runscript", VerbMatch::FirstPieceContains },
    { "useraction", VerbMatch::FirstPieceIs },
    { "hidetype", VerbMatch::FirstPieceContains },
    { "turnofftype", VerbMatch::FirstPieceContains },
    { "turnontype", VerbMatch::FirstPieceContains },
    { "hideobj", VerbMatch::FirstPieceContains },
    { "addglobalobj", VerbMatch::FirstPieceIs },
    { "showtype", VerbMatch::FirstPieceContains },
    { "totype", VerbMatch::FirstPieceContains },
    { "toobj", VerbMatch::FirstPieceContains },
    { "toscreen", VerbMatch::FirstPieceIs },
    { "runstate", VerbMatch::FirstPieceIs },
    { "copytocanvas", VerbMatch::FirstPieceIs },
    { "processstate", VerbMatch::FirstPieceIs },
    { "changestate", VerbMatch::FirstPieceIs },
    { "fillcolor", VerbMatch::FirstPieceContains },
    { "cs", VerbMatch::FirstPieceContains },
    { "specialeffect", VerbMatch::FirstPieceContains },
    { "removeobj", VerbMatch::FirstPieceContains },
    { "incrementstate", VerbMatch::FirstPieceIs },
    { "rundoctorstate", VerbMatch::FirstPieceIs },
    { "getcoords", VerbMatch::FirstPieceIs },
    { "changebitmapcolor", VerbMatch::FirstPieceContains },
};

consteval const MessageVerb& ObjectVerb(std::string_view word)
{
    return VerbRow(kObjectVerbs, word);
}

// The statements of the script language (GameObject::Interpret): the first
// word of a statement is matched as a message's first piece would be.
inline constexpr MessageVerb kScriptStatements[] = {
    { "mtp", VerbMatch::FirstPieceIs },
    { "change", VerbMatch::FirstPieceIs },
    { "runsound", VerbMatch::FirstPieceIs },
    { "runstate", VerbMatch::FirstPieceIs },
    { "showtype", VerbMatch::FirstPieceContains },
};

consteval const MessageVerb& ScriptStatement(std::string_view word)
{
    return VerbRow(kScriptStatements, word);
}

} // namespace bc
