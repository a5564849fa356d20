/*
 * Forwards window input to the global game logic layer, turning moves into drags while
 * g_bMouseDown is set; screenshots and the inspector key work without the layer.
 */
#include "logic/GameInput.h"

#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/files/UserFolders.h"
#include "platform/pictures/PngFile.h"
#include "render/Display.h"
#include "shell/GameTimers.h"

#include <cstdio>

namespace bc {

// Set only after a click has reached the layer and cleared on any button release, so a press made
// before the layer exists never starts a drag.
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
    // The active flag is recorded even when no layer exists yet.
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

void GameInput::OnScreenshot()
{
    // The pictures folder is looked up from the process environment on each press.
    std::optional<std::filesystem::path> folder = platform::PicturesFolder(platform::ProcessEnvironment());
    if (!folder) {
        std::fprintf(stderr, "[app] screenshot not saved: no pictures folder is known\n");
        return;
    }
    platform::ScreenshotResult saved = platform::SaveScreenshot(BackBuffer(), *folder);
    // An empty file name means the save failed; the result's error text says why.
    if (saved.file.empty())
        std::fprintf(stderr, "[app] screenshot not saved: %s\n", saved.error.c_str());
    else
        std::fprintf(stderr, "[app] screenshot saved: %s\n", saved.file.c_str());
}

void GameInput::OnInspectorKey()
{
    if (m_inspectorKey)
        m_inspectorKey();
}

} // namespace bc
