#pragma once

#include "platform/windows/Letterbox.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace bc {

class GameLogicLayer;
class GameObject;

// What the dump shows of the game logic layer.
struct GameView {
    const GameObject* currentScreen = nullptr;
    const GameObject* previousScreen = nullptr;
    const GameObject* toolsScreen = nullptr;
    const GameObject* cursorsScreen = nullptr;
    std::string toolsState;
    std::string cursorName;
    bool exitDialog = false;
    // Where the pointer is, in picture pixels, when the dump knows it.
    std::optional<platform::PicturePoint> pointer;
};

GameView ViewOf(const GameLogicLayer& layer);

// The text dump of the headless harness, one line each:
//   layer screen=NAME previous=NAME tools=on|off cursor=NAME exitdialog=0|1 pointer=X,Y
//   screen      then the current screen's tree
//   tools       then the tool bar screen's tree
//   cursors     then the cursors screen's tree
// An object is `NAME type=TYPE state=STATE x=X y=Y w=W h=H visible=0|1 on=0|1
// anim=ANIMATION frames=F1,F2`, its root unindented and each level below two
// spaces further in; "-" stands for an empty value. Without a layer the dump
// is the one line `layer -`.
void WriteGameDump(std::ostream& out, const GameView* view);

// Every word of a dump that the harness writes, the game's and the launch
// windows' (with `--launch`): the headings, then each `KEY=` of the layer line,
// an object's line, the fields that play areas, puzzle boards, their pieces and
// canvases add, the launch windows' line and a launch control's line. The
// harness's reference page names them all.
inline constexpr std::string_view kDumpHeadings[] = { "layer", "screen", "tools", "cursors", "dialogs" };
inline constexpr std::string_view kDumpKeys[] = {
    // layer
    "screen", "previous", "tools", "cursor", "exitdialog", "pointer",
    // an object
    "type", "state", "x", "y", "w", "h", "visible", "on", "anim", "frames",
    // a play area, and the shooter
    "lives", "stopped", "phase", "selection", "ticking", "formation", "cooldown",
    // a puzzle board
    "carrying", "placing", "carried", "hovered",
    // a puzzle piece
    "vx", "vy", "movable", "gx", "gy", "pstate", "layers", "subtype",
    // a canvas
    "pen", "colour", "brush", "fill", "edit", "undo", "area",
    // the launch windows, and a control of the front one
    "front", "shown", "kind", "value", "underline", "italic", "percent", "max", "enabled",
};
// One object line and those of its subtree.
void WriteObjectTree(std::ostream& out, const GameObject& root);

// The dump of the running game (g_ptrGameLogicLayer), with the pointer at the
// end of the layer line when it is given.
std::string DumpGame(std::optional<platform::PicturePoint> pointer = std::nullopt);

} // namespace bc
