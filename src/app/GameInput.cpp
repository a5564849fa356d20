/*
 * Forwards window input to the global game logic layer: a press maps a click and sets the button
 * mark that turns later moves into drags, Escape sends "exitondemand", and focus changes resume or
 * pause sound.
 */
#include "app/GameInput.h"

#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "shell/GameTimers.h"

namespace bc {

// Set only by a press that reached a layer and cleared by every release.
bool g_bMouseDown = false;

// Each handler holds the layer for its whole run: a message it handles may
// drop the global reference.
void GameInput::OnMouseDown(int x, int y)
{
    std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer;
    if (!layer)
        return;
    layer->MapMouseClick(x, y, kMainWindowDC);
    g_bMouseDown = true;
}

void GameInput::OnMouseMove(int x, int y)
{
    std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer;
    if (!layer)
        return;
    if (g_bMouseDown)
        layer->MapMouseDrag(x, y, kMainWindowDC);
    else
        layer->MapMouseCoords(x, y, kMainWindowDC);
}

// Coordinates are ignored; a release only ends the drag.
void GameInput::OnMouseUp(int, int)
{
    g_bMouseDown = false;
}

void GameInput::OnEscape()
{
    if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
        layer->Send("exitondemand");
}

void GameInput::OnFocusChanged(bool active)
{
    // Recorded before the layer check, so it holds even with no game running.
    g_bAppActive = active;
    std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer;
    if (!layer)
        return;
    if (active)
        layer->PlaySound();
    else
        layer->PauseSound();
}

void GameInput::OnCloseRequested()
{
    RequestShutDown();
}

void GameInput::OnInspectorKey()
{
    if (m_inspectorKey)
        m_inspectorKey();
}

} // namespace bc
