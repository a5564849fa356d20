#pragma once

namespace bc::platform {

// What a window reports to the game. Positions are picture pixels (0..width-1,
// 0..height-1 of the picture the window shows), rounded down, whatever the
// window's size on the display. Headless, the caller drives the sink itself.
class InputSink {
public:
    virtual ~InputSink() = default;

    // Any mouse button; the button is not reported.
    virtual void OnMouseDown(int x, int y) = 0;
    virtual void OnMouseMove(int x, int y) = 0;
    virtual void OnMouseUp(int x, int y) = 0;
    // The Escape key went down (key repeat is not reported).
    virtual void OnEscape() = 0;
    // The window gained (true) or lost (false) the input focus; reported on change only.
    virtual void OnFocusChanged(bool active) = 0;
    // The player closed the window, or the process was asked to end.
    virtual void OnCloseRequested() = 0;
    // The screenshot key (F12) went down.
    virtual void OnScreenshot() { }
    // F2: the author's object inspector; not part of the game.
    virtual void OnInspectorKey() { }
};

} // namespace bc::platform
