#pragma once

#include "shell/MessageVerbs.h"

namespace bc {

// The verbs of the three play areas, tried in this order before the plain
// object's own; "replaygame" and "restartgame" only the breaker takes.
inline constexpr MessageVerb kPlayAreaVerbs[] = {
    { "startgame", VerbMatch::MessageIs },
    { "stopgame", VerbMatch::MessageContains },
    { "replaygame", VerbMatch::MessageContains },
    { "restartgame", VerbMatch::MessageContains },
    { "select", VerbMatch::MessageContains },
    { "acceptedcell", VerbMatch::MessageContains },
};

// The verb of every cell of a play area's game.
inline constexpr MessageVerb kCellVerbs[] = {
    { "reset", VerbMatch::MessageIs },
};

// A message with one of the play areas' verbs; it has no first piece of interest.
inline bool PlayAreaTakes(const MessageVerb& verb, std::string_view message)
{
    return VerbMatches(verb, message, {});
}

} // namespace bc
