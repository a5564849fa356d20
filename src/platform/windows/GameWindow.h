#pragma once

#include "platform/pictures/Rect.h"

#include "platform/windows/InputSink.h"
#include "platform/windows/PictureScaler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace bc::platform {

enum class PresentPath {
    Accelerated,   // a renderer texture, scaled by the renderer (OpenGL or another GPU interface)
    WindowSurface, // the window's own surface, chosen: no GPU interface is loaded at all
    PlainWindow,   // the window's own surface, when no renderer could be made
    Headless,      // no window: presenting does nothing
};

// Which way frames reach the screen, when both can.
enum class Renderer {
    Surface, // the window's own surface, the changed parts scaled in software
    Gpu,     // an SDL renderer, the whole picture scaled by the GPU each frame
};

struct WindowOptions {
    std::string caption;
    int width = 800; // the picture's size; the window's client area in window mode
    int height = 600;
    bool fullScreen = false;
    bool borderless = false;
    // The player may resize the window; the picture is scaled into it.
    bool resizable = false;
    // The window's size in window mode, when not the picture's.
    int windowWidth = 0;
    int windowHeight = 0;
    Renderer renderer = Renderer::Surface;
    ScaleMode scale = ScaleMode::Smooth;
    // False asks for the plain-window path from the start.
    bool accelerated = true;
    // Opened hidden, to be shown with Show (once the game has loaded behind it).
    bool hidden = false;
};

struct WindowOpenResult;
struct LockedPixels;

// Draws over the window's own copy of the picture, after a present has copied
// a part of the frame into it: target holds that part, its first pixel being
// the picture's (left, top). The presented pixels themselves are never drawn on.
using PictureDecoration = std::function<void(const LockedPixels& target, int left, int top)>;

// Copies area of a picture (4 bytes a pixel, pitch bytes a row) into target,
// whose first pixel is the area's first, a band of rows at a time, each band
// decorated while it is fresh in the cache (what a present with a decoration
// does). Bands never cross a multiple of kDecorationBandRows.
inline constexpr int kDecorationBandRows = 32;
void CopyDecorated(
    const std::uint8_t* pixels, int pitch, const Rect& area, const LockedPixels& target, const PictureDecoration& decorate);

// The game's window: shows a fixed-size picture and reports input to an
// InputSink in picture pixels. Full screen and a window of another size keep
// the picture and scale it with its aspect ratio kept (letterbox); Alt+Enter
// and F11 switch between full screen and window. While it is open the system pointer is
// hidden and message boxes are real dialogs in front of it.
class GameWindow {
public:
    // Opens a window; the sink must outlive it. On failure the result carries no
    // window and an error to show. When no renderer can be made the window still
    // opens on the plain-window path and rendererError says why.
    static WindowOpenResult Open(const WindowOptions& options, InputSink& sink);
    // No window at all: Present does nothing and no input arrives.
    static std::unique_ptr<GameWindow> OpenHeadless(int width = 800, int height = 600);

    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    PresentPath Path() const { return m_path; }
    int PictureWidth() const { return m_width; }
    int PictureHeight() const { return m_height; }

    // Shows a picture of PictureWidth x PictureHeight pixels, 4 bytes a pixel in
    // memory order blue, green, red, unused; pitch is the byte distance between
    // rows. changed holds every place that differs from the picture presented
    // last, and only those are copied (and, on the window surface, scaled and
    // shown); none means nothing changed, so nothing is done unless the window
    // itself needs drawing again (shown, exposed, resized). False when the frame
    // could not be shown (it is simply lost). A decoration is drawn over every
    // part copied; whatever it drew before stays in the window until the part
    // under it is presented again.
    bool Present(const std::uint8_t* pixels, int pitch, std::span<const Rect> changed,
        const PictureDecoration& decorate = {});
    bool Present(const std::uint8_t* pixels, int pitch);

    // True when the window has been shown, exposed or resized since the last
    // present, so the picture must be presented again even if it has not changed.
    bool NeedsRedraw() const;
    // Shows a window opened hidden, in front of the others.
    void Show();
    bool IsFullScreen() const;
    void SetFullScreen(bool fullScreen);
    ScaleMode Scale() const;
    // The window's size in window mode (what the player made it), in window points.
    void WindowModeSize(int& width, int& height) const;
    void ShowSystemPointer(bool show);
    // The SDL window id, 0 when headless (for tests that post events).
    std::uint32_t WindowId() const;

private:
    struct Impl;
    GameWindow(PresentPath path, int width, int height, std::unique_ptr<Impl> impl);

    PresentPath m_path;
    int m_width;
    int m_height;
    std::unique_ptr<Impl> m_impl;
};

struct WindowOpenResult {
    std::unique_ptr<GameWindow> window; // null when no window could be opened
    std::string error;                  // why, when there is no window
    std::string rendererError;          // why the plain-window path is in use, else empty
};

} // namespace bc::platform
