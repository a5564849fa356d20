#include "render/Display.h"

#include "platform/pictures/RectMath.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/GameWindow.h"
#include "platform/windows/MessageBox.h"
#include "render/ChangedAreas.h"
#include "render/OverlayCanvas.h"
#include "shell/GameGlobals.h"
#include "shell/MakerInfo.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bc {
namespace {

constexpr const char* kMessageTitle = "Tollyvane";

// How one channel of an 8-bit colour becomes part of a pixel value: divided
// down to the channel's width, then moved to its place.
struct ChannelFactors {
    std::uint32_t divisor = 1;
    std::uint32_t multiplier = 1;
};

struct Display {
    std::unique_ptr<platform::Surface> backBuffer;
    // The picture the window shows now, to find what the next frame changes:
    // most frames change a few objects or nothing at all.
    std::vector<platform::Pixel> shown;
    platform::GameWindow* window = nullptr;
    // Drawn over the frames in the window: the shapes the window shows now,
    // and the next frame's, recorded into the spare list.
    std::function<void(OverlayCanvas& canvas)> overlay;
    OverlayCanvas overlayShown { kScreenWidth, kScreenHeight };
    OverlayCanvas overlayNext { kScreenWidth, kScreenHeight };
    ChannelFactors red { 1, 1u << 16 };
    ChannelFactors green { 1, 1u << 8 };
    ChannelFactors blue { 1, 1 };
};

Display& TheDisplay()
{
    static Display display;
    return display;
}

ChannelFactors FactorsOf(std::uint32_t mask)
{
    ChannelFactors factors;
    if (mask == 0) {
        // A channel the format lacks contributes nothing.
        factors.divisor = 256;
        return factors;
    }
    const int shift = std::countr_zero(mask);
    // Channels wider than 8 bits would need the colour scaled up; no surface
    // of this system has one, so they keep the 8 bits they are given.
    const int bits = std::min(std::popcount(mask), 8);
    factors.divisor = 1u << (8 - bits);
    factors.multiplier = 1u << shift;
    return factors;
}

std::uint32_t Convert(std::uint32_t channel, const ChannelFactors& factors)
{
    return channel / factors.divisor * factors.multiplier;
}

// Records the overlay of the next frame; the window repaints where it has
// changed (where it was and where it is now), besides where the frame has.
platform::Rect TakeOverlayChanges(Display& display)
{
    display.overlayNext.Clear();
    if (display.overlay)
        display.overlay(display.overlayNext);
    if (display.overlayNext.SameAs(display.overlayShown))
        return platform::Rect {};
    const platform::Rect changed = platform::UnionOf(display.overlayShown.Bounds(), display.overlayNext.Bounds());
    std::swap(display.overlayShown, display.overlayNext);
    return changed;
}

} // namespace

platform::Surface& BackBuffer()
{
    Display& display = TheDisplay();
    if (!display.backBuffer)
        display.backBuffer = std::make_unique<platform::Surface>(kScreenWidth, kScreenHeight);
    return *display.backBuffer;
}

void PresentBackBuffer()
{
    Display& display = TheDisplay();
    platform::Surface& buffer = BackBuffer();
    if (buffer.IsLost()) {
        // The frame is gone; the next tick composes a whole new one.
        buffer.Restore();
        return;
    }
    if (!display.window || display.window->Path() == platform::PresentPath::Headless)
        return;
    platform::LockedPixels locked;
    if (buffer.Lock(locked) != platform::SurfaceResult::Ok)
        return;
    std::vector<platform::Rect> changed = TakeChangedAreas(locked, display.shown);
    if (const platform::Rect overlay = TakeOverlayChanges(display); !overlay.IsEmpty())
        changed.push_back(overlay);
    platform::PictureDecoration decorate;
    if (!display.overlayShown.Empty())
        decorate = [&display](const platform::LockedPixels& target, int left, int top) {
            display.overlayShown.Paint(target, left, top);
        };
    // A frame the window cannot show is simply lost, as the next one follows in 50 ms.
    if (!display.window->Present(reinterpret_cast<const std::uint8_t*>(locked.pixels), locked.pitch, changed, decorate)) {
        display.shown.clear(); // the next frame is shown whole
        display.overlayShown.Clear();
    }
    buffer.Unlock();
}

void SetPresentOverlay(std::function<void(OverlayCanvas& canvas)> overlay)
{
    TheDisplay().overlay = std::move(overlay);
}

bool DisplayNeedsRedraw()
{
    const Display& display = TheDisplay();
    return display.window && display.window->NeedsRedraw();
}

void AttachDisplayWindow(platform::GameWindow* window)
{
    TheDisplay().window = window;
}

void SetUpDisplay()
{
    Display& display = TheDisplay();
    if (display.window && display.window->Path() == platform::PresentPath::PlainWindow) {
        platform::ShowMessageBox("Warning: Could not initialize DirectX. Trying to initialize in normal window mode. Contact "
                + ReadMakerInfo().support + " if it does not work properly.",
            kMessageTitle);
        g_bDirectDraw = false;
        g_bFullScreen = false;
    }
    // The window itself stays 32-bit; at 16 bits the pictures and the back
    // buffer hold what a 5-6-5 display would show.
    const bool sixteenBits = g_bDirectDraw && g_nColorDepth == 16;
    ReadPixelFormat(sixteenBits ? kPixelFormat565 : kSurfacePixelFormat);
    g_nTransparentColour = ToSurfaceColor(ColorRef(200, 200, 200));
    g_displayDepth = sixteenBits ? platform::PixelDepth::Reduced565 : platform::PixelDepth::Full;
    BackBuffer().SetDepth(g_displayDepth);
}

void RestoreDisplay()
{
    Display& display = TheDisplay();
    display.window = nullptr;
    display.backBuffer.reset();
    display.overlayShown.Clear();
}

void ShowGraphicsError()
{
    platform::ShowMessageBox("Could not initialize graphics. E-mail " + ReadMakerInfo().support + " for help.",
        kMessageTitle);
}

void ReadPixelFormat(const PixelFormat& format)
{
    Display& display = TheDisplay();
    display.red = FactorsOf(format.redMask);
    display.green = FactorsOf(format.greenMask);
    display.blue = FactorsOf(format.blueMask);
}

std::uint32_t ToSurfaceColor(std::uint32_t rgb)
{
    const Display& display = TheDisplay();
    return Convert(rgb & 0xFF, display.red) + Convert((rgb >> 8) & 0xFF, display.green)
        + Convert((rgb >> 16) & 0xFF, display.blue);
}

} // namespace bc
