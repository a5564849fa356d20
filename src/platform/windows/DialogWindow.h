#pragma once

#include "platform/pictures/Surface.h"
#include "platform/windows/InputSink.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bc::platform {

struct DialogWindowOptions {
    std::string caption;
    int width = 1;
    int height = 1;
    // Only the pixels that differ from shapeKey belong to the window: the
    // desktop shows through everywhere else (the role model's cut-out).
    bool shaped = false;
    Pixel shapeKey = MakePixel(200, 200, 200);
};

enum class PointerShape { Arrow, Hand };

struct DesktopArea {
    int x = 0;
    int y = 0;
    int width = 800;
    int height = 600;
};

// A small borderless window of the launch, kept out of the task bar: shows a
// picture drawn by its owner and reports input in its own pixels to an
// InputSink (Escape and focus changes included; closing it from the desktop
// is OnCloseRequested). Opened hidden. Drawing goes through the window's own
// surface, never a renderer, so that a shaped window keeps its shape.
class DialogWindow {
public:
    // Null, with error set, when the window cannot be made. A shaped window
    // that the desktop cannot shape opens as a plain rectangle (error tells).
    static std::unique_ptr<DialogWindow> Open(const DialogWindowOptions& options, InputSink& sink, std::string& error);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    void Show();
    void Hide();
    void Minimise();
    // Back from minimised, shown and in front.
    void Restore();
    void Raise();
    // The top-left corner in desktop pixels. A shaped window takes its place
    // once it has a shape (until then it waits off the desktop).
    void MoveTo(int x, int y);
    void Resize(int width, int height);
    // Shows the picture, which must be the window's size; a shaped window also
    // takes its shape from it when the key pixels changed. False when lost.
    bool Present(const Surface& picture);
    // The window was exposed or shown since the last present.
    bool NeedsRedraw() const;
    void SetPointer(PointerShape pointer);
    std::uint32_t WindowId() const;

    // The part of the first display that windows may use.
    static DesktopArea Desktop();

private:
    struct Impl;
    explicit DialogWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// Message boxes become real dialogs of the desktop with no parent window,
// for the windows before the game (the game window installs its own).
void UseDesktopMessageBoxes();

} // namespace bc::platform
