#pragma once

#include "shell/MessageVerbs.h"

namespace bc {

// The puzzle board's verbs (PuzzleObject), tried in this order before the
// plain object's own.
inline constexpr MessageVerb kPuzzleVerbs[] = {
    { "startpuzzle", VerbMatch::MessageContains },
    { "stoppuzzle", VerbMatch::MessageContains },
    { "resetpuzzle", VerbMatch::MessageContains },
};

} // namespace bc
