#pragma once

#include <ostream>
#include <string>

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
};

GameView ViewOf(const GameLogicLayer& layer);

// The text dump of the headless harness, one line each:
//   layer screen=NAME previous=NAME tools=on|off cursor=NAME exitdialog=0|1
//   screen      then the current screen's tree
//   tools       then the tool bar screen's tree
//   cursors     then the cursors screen's tree
// An object is `NAME type=TYPE state=STATE x=X y=Y w=W h=H visible=0|1 on=0|1
// anim=ANIMATION frames=F1,F2`, its root unindented and each level below two
// spaces further in; "-" stands for an empty value. Without a layer the dump
// is the one line `layer -`.
void WriteGameDump(std::ostream& out, const GameView* view);
// One object line and those of its subtree.
void WriteObjectTree(std::ostream& out, const GameObject& root);

// The dump of the running game (g_ptrGameLogicLayer).
std::string DumpGame();

} // namespace bc
