#pragma once

#include "shell/MessageVerbs.h"

namespace bc {

// The canvas's verbs (CanvasObject), tried in this order before the plain
// object's own: the colour, pen, stamp and paper controls of a painting screen.
inline constexpr MessageVerb kCanvasVerbs[] = {
    { "changecolor", VerbMatch::MessageContains },
    { "initcolor", VerbMatch::MessageContains },
    { "updatecursor", VerbMatch::MessageContains },
    { "cpsheight", VerbMatch::MessageContains },
    { "cpswidth", VerbMatch::MessageContains },
    { "hideborder", VerbMatch::MessageContains },
    { "showborder", VerbMatch::MessageContains },
    { "EditOn", VerbMatch::MessageContains },
    { "EditOff", VerbMatch::MessageContains },
    { "floodfill", VerbMatch::MessageContains },
    { "pastefromcanvas", VerbMatch::MessageContains },
    { "createobject", VerbMatch::MessageContains },
    { "changepen", VerbMatch::MessageContains },
    { "undo", VerbMatch::MessageContains },
    { "background", VerbMatch::MessageContains },
};

} // namespace bc
