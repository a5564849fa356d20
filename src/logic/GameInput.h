#pragma once

#include "platform/windows/InputSink.h"

#include <cstdint>
#include <functional>

namespace bc {

// The main window's drawing surface as the game logic layer is given it.
inline constexpr std::int32_t kMainWindowDC = 1;

// A mouse button went down over the main window and has not come up yet.
extern bool g_bMouseDown;

// The main window's input as the game sees it: mouse down, move and up go to
// the game logic layer's pointer mapping, Escape asks the exit question,
// losing and regaining the focus pause and restart the music and gate the
// timers, closing the window asks for the shut-down, and the screenshot key
// saves the picture. Events before the layer exists are ignored. The headless
// harness drives the same sink.
class GameInput final : public platform::InputSink {
public:
    void OnMouseDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnEscape() override;
    void OnFocusChanged(bool active) override;
    void OnCloseRequested() override;
    // Saves the game picture as a PNG file in the user's pictures folder and
    // names the file on standard error.
    void OnScreenshot() override;
    void OnInspectorKey() override;

    // What F2 does (the windowed game toggles the inspector); nothing by default.
    void SetInspectorKeyHandler(std::function<void()> handler) { m_inspectorKey = std::move(handler); }

private:
    std::function<void()> m_inspectorKey;
};

} // namespace bc
