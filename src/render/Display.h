#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bc {

namespace platform {
class GameWindow;
class Surface;
}
class OverlayCanvas;

// The display: the 800x600 back buffer on which every frame is composed, and
// how it reaches the screen (a window on the accelerated or the plain-window
// path, or nothing at all headless).
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

// The back buffer; created on first use.
platform::Surface& BackBuffer();
// Shows the composed back buffer; a lost back buffer is restored and the frame dropped.
void PresentBackBuffer();
// Something drawn over each frame in the window (the inspector): it records
// its shapes on the canvas for each frame shown, and the window paints them
// over its own copy of the picture, so the back buffer, the game and the
// harness's screenshots never see them. Headless it is never called. Empty
// for none.
void SetPresentOverlay(std::function<void(OverlayCanvas& canvas)> overlay);
// True when the window must be shown again even if the picture has not changed.
bool DisplayNeedsRedraw();

// The window frames are shown in (not owned; null headless). Set before the
// start-up and cleared by RestoreDisplay.
void AttachDisplayWindow(platform::GameWindow* window);

// The display set-up of the start-up: reads the back buffer's pixel format and
// sets the transparent colour and the display's depth (16 bits when
// g_nColorDepth asks for it on the accelerated path). A window on the
// plain-window path (no renderer could be made) gets the warning box and turns
// g_bDirectDraw and g_bFullScreen off. Headless the accelerated path stays on.
void SetUpDisplay();
// The shut-down step: forgets the window and frees the back buffer.
void RestoreDisplay();

// The message shown when no window can be opened at all; the program ends after it.
void ShowGraphicsError();

// Channel masks of a pixel format, such as 0xF800, 0x07E0, 0x001F for 5-6-5.
struct PixelFormat {
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};
// The format of every surface of this system: 8 bits a channel, red highest.
inline constexpr PixelFormat kSurfacePixelFormat { 0xFF0000u, 0x00FF00u, 0x0000FFu };
// The format of a 16-bit display.
inline constexpr PixelFormat kPixelFormat565 { 0xF800u, 0x07E0u, 0x001Fu };

// Fills the conversion factors of ToSurfaceColor from the format's masks.
void ReadPixelFormat(const PixelFormat& format);
// A colour value with red in the low byte, green in the second and blue in
// the third, as the pixel value of the format last read.
std::uint32_t ToSurfaceColor(std::uint32_t rgb);

// The colour value ToSurfaceColor takes.
constexpr std::uint32_t ColorRef(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red & 0xFF) | (static_cast<std::uint32_t>(green & 0xFF) << 8)
        | (static_cast<std::uint32_t>(blue & 0xFF) << 16);
}

} // namespace bc
