#include "logic/GameLogicLayer.h"

#include "shell/GameGlobals.h"

#include <algorithm>

// Pointer input: the cursor objects follow the mouse, and each event reaches
// the screens as the current cursor name followed by the kind of event.
namespace bc {
namespace {

// The cursor picture's hot spot, from its top-left corner.
constexpr int kCursorOffsetX = 16;
constexpr int kCursorOffsetY = 8;
constexpr int kPhotoCursorOffsetX = 82;
constexpr int kPhotoCursorOffsetY = 50;

std::int16_t ToPosition(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, INT16_MIN, INT16_MAX));
}

void MoveTo(const GameObjectPtr& object, int x, int y)
{
    if (!object)
        return;
    object->xpos(ToPosition(x));
    object->ypos(ToPosition(y));
}

// A screen may replace itself while it handles the event: hold it for the call.
// Once a receiver has decided that the game ends, no further one hears of the event.
void Deliver(GameObjectPtr screen, int x, int y, const std::string& action)
{
    if (screen && !g_bShutDownPending)
        screen->UpdateGameObject(x, y, action);
}

} // namespace

void GameLogicLayer::MapMouseClick(int x, int y, std::int32_t)
{
    // Only a change made while this click is handled counts: one made between
    // clicks (a screen change from a timer, say) must not swallow this click.
    m_bCursorChanged = false;
    MoveTo(m_ptrCursor, x - kCursorOffsetX, y - kCursorOffsetY);
    // The cursor name is read anew for every receiver: a receiver may change it.
    if (m_bExitDialog)
        Deliver(m_ptrCursorsScreen, x, y, m_strCursorName + "mouseclick");
    if (m_strToolsState == "on")
        Deliver(m_ptrToolsScreen, x, y, m_strCursorName + "mouseclick");
    // A click that picked up a tool or put one down is not also a click on the screen.
    if (!m_bCursorChanged)
        Deliver(m_ptrCurrentScreen, x, y, m_strCursorName + "mouseclick");
    m_bCursorChanged = false;
}

void GameLogicLayer::MapMouseCoords(int x, int y, std::int32_t)
{
    MapPointerMove(x, y, "mouseover");
}

void GameLogicLayer::MapMouseDrag(int x, int y, std::int32_t)
{
    MapPointerMove(x, y, "mousedrag");
}

void GameLogicLayer::MapPointerMove(int x, int y, const char* event)
{
    if (g_bPersonalize)
        MoveTo(m_ptrPersonCursor, x - kPhotoCursorOffsetX, y - kPhotoCursorOffsetY);
    MoveTo(m_ptrCursor, x - kCursorOffsetX, y - kCursorOffsetY);
    // The exit question only ever sees the pointer pass over it, dragging or not.
    if (m_bExitDialog)
        Deliver(m_ptrCursorsScreen, x, y, m_strCursorName + "mouseover");
    if (m_strToolsState == "on")
        Deliver(m_ptrToolsScreen, x, y, m_strCursorName + event);
    Deliver(m_ptrCurrentScreen, x, y, m_strCursorName + event);
}

} // namespace bc
