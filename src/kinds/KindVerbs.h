#pragma once

#include "shell/MessageVerbs.h"

// The verbs that object kinds take before the plain object's own
// (scene/ObjectVerbs.h), each tried in this order; a message that none takes
// goes on to the plain object.
namespace bc {

// Screens and overlays (ScreenObject). The tool bar's own verbs act only on
// the screen named "tools"; elsewhere "addchild?" is taken as "addchild".
inline constexpr MessageVerb kScreenVerbs[] = {
    { "addglobalobj", VerbMatch::MessageContains },
    { "inctoolcounter", VerbMatch::MessageIs },
    { "dectoolcounter", VerbMatch::MessageIs },
    { "tool", VerbMatch::MessageContains },
    { "subgame", VerbMatch::MessageContains },
    { "removeallchildren", VerbMatch::MessageContains },
    { "removechildren", VerbMatch::MessageContains },
    { "addchild?", VerbMatch::MessageContains },
    { "addchild", VerbMatch::MessageContains },
};

// Scroll menus (ScrollMenu).
inline constexpr MessageVerb kScrollMenuVerbs[] = {
    { "scrollforward", VerbMatch::MessageContains },
    { "scrollbackward", VerbMatch::MessageContains },
};

// Menus (MenuObject).
inline constexpr MessageVerb kMenuVerbs[] = {
    { "scorevalue", VerbMatch::MessageContains },
};

// Sub-game screens (SubgameObject).
inline constexpr MessageVerb kSubgameVerbs[] = {
    { "scorevalue", VerbMatch::MessageContains },
    { "done", VerbMatch::MessageContains },
    { "won", VerbMatch::MessageContains },
    { "lost", VerbMatch::MessageContains },
};

// Point systems (PointSystemObject).
inline constexpr MessageVerb kPointSystemVerbs[] = {
    { "addclass", VerbMatch::FirstPieceIs },
    { "addpoints", VerbMatch::FirstPieceIs },
    { "removepoints", VerbMatch::FirstPieceIs },
};

} // namespace bc
