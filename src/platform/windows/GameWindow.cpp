#include "platform/windows/GameWindow.h"

#include "platform/pictures/RectMath.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/SdlEventTarget.h"
#include "platform/windows/Letterbox.h"
#include "platform/windows/MessageBox.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bc::platform {
namespace {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

// Holds the video subsystem for as long as a window needs it (SDL counts users).
struct VideoSubsystem {
    VideoSubsystem() : started(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) { }
    ~VideoSubsystem()
    {
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
    bool started;
};

std::string SdlError(const char* what)
{
    return std::string(what) + ": " + SDL_GetError();
}

SDL_Rect ToSdlRect(const Letterbox& box)
{
    return { box.X(), box.Y(), box.Width(), box.Height() };
}

} // namespace

struct GameWindow::Impl final : SdlEventTarget {
    Impl(InputSink& inputSink, int width, int height, ScaleMode mode)
        : sink(inputSink), pictureWidth(width), pictureHeight(height), scale(mode)
    {
    }
    ~Impl();

    bool HandleSdlEvent(const SDL_Event& event) override;
    bool CreateRenderer(std::string& error);
    bool CreateTexture(std::string& error);
    bool PresentAccelerated(
        const std::uint8_t* pixels, int pitch, std::span<const Rect> changed, const PictureDecoration& decorate);
    bool PresentSurface(
        const std::uint8_t* pixels, int pitch, std::span<const Rect> changed, const PictureDecoration& decorate);
    bool PresentSurfaceConverted(const std::uint8_t* pixels, int pitch, SDL_Surface* windowSurface);
    void UpdateLetterbox();
    PicturePoint ToPicture(int windowX, int windowY) const;
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0; }

    InputSink& sink;
    int pictureWidth;
    int pictureHeight;
    ScaleMode scale;
    // Declared in the order of creation, so they are destroyed in reverse.
    VideoSubsystem video;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> texture;
    Uint32 windowId = 0;
    // Where the picture goes in the pixels the window really has, worked out
    // again whenever its size changes; drawing and the pointer both use it.
    Letterbox box { pictureWidth, pictureHeight, pictureWidth, pictureHeight };
    PictureScaler scaler { pictureWidth, pictureHeight, box, scale };
    int outputWidth = 0;
    int outputHeight = 0;
    // The window's size in window mode, given back when full screen ends.
    int windowedWidth = pictureWidth;
    int windowedHeight = pictureHeight;
    bool registered = false;
    bool focused = true;
    // The window shows something other than the last picture (new, exposed,
    // resized, or the renderer lost its texture): the next present is whole.
    bool stale = true;
    // The window surface's copy of a decorated frame, kept whole while a
    // decoration is on (smooth scaling reads the pixels around a change too).
    std::vector<Pixel> decorated;
    bool decoratedWhole = false;
    std::vector<SDL_Rect> shownRects;
};

GameWindow::Impl::~Impl()
{
    if (registered) {
        RemoveSdlEventTarget(this);
        SetMessageBoxPresenter({});
        SDL_ShowCursor(SDL_ENABLE);
    }
}

bool GameWindow::Impl::CreateRenderer(std::string& error)
{
    // No vsync: frames come from the game's own timer, and a present must not
    // hold the main loop for a display refresh.
    renderer.reset(SDL_CreateRenderer(window.get(), -1, 0));
    if (!renderer) {
        error = SdlError("SDL could not create a renderer");
        return false;
    }
    if (!CreateTexture(error)) {
        // The window surface cannot be used while a renderer owns the window.
        renderer.reset();
        return false;
    }
    return true;
}

bool GameWindow::Impl::CreateTexture(std::string& error)
{
    // BGRA32 names the memory order (blue, green, red, fourth byte) on any byte
    // order; the fourth byte is not alpha, hence no blending.
    texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING,
        pictureWidth, pictureHeight));
    if (!texture) {
        error = SdlError("SDL could not create a streaming texture");
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), scale == ScaleMode::Sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return true;
}

bool GameWindow::Impl::PresentAccelerated(
    const std::uint8_t* pixels, int pitch, std::span<const Rect> changed, const PictureDecoration& decorate)
{
    if (!stale && changed.empty())
        return true; // the window still shows this picture
    if (!texture)
        return false;
    // Only the changed parts travel to the texture; the renderer then draws
    // the whole window again, as a GPU swap needs.
    const Rect whole { 0, 0, pictureWidth, pictureHeight };
    const std::span<const Rect> parts = stale ? std::span<const Rect>(&whole, 1) : changed;
    for (const Rect& part : parts) {
        const Rect area = IntersectionOf(part, whole);
        if (area.IsEmpty())
            continue;
        const SDL_Rect sdlArea { area.left, area.top, area.Width(), area.Height() };
        if (decorate) {
            // Locked pixels are write-only: the whole area is copied, then drawn over.
            void* out = nullptr;
            int outPitch = 0;
            if (SDL_LockTexture(texture.get(), &sdlArea, &out, &outPitch) != 0)
                return false;
            CopyDecorated(pixels, pitch, area, LockedPixels { static_cast<Pixel*>(out), area.Width(), area.Height(), outPitch },
                decorate);
            SDL_UnlockTexture(texture.get());
        } else {
            const std::uint8_t* first = pixels + static_cast<std::ptrdiff_t>(area.top) * pitch + area.left * 4;
            if (SDL_UpdateTexture(texture.get(), &sdlArea, first, pitch) != 0)
                return false;
        }
    }
    SDL_Rect target = ToSdlRect(box);
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    if (SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &target) != 0)
        return false;
    SDL_RenderPresent(renderer.get());
    stale = false;
    return true;
}

bool GameWindow::Impl::PresentSurface(
    const std::uint8_t* pixels, int pitch, std::span<const Rect> changed, const PictureDecoration& decorate)
{
    if (!stale && changed.empty())
        return true;
    // Fetched every frame: a change of size (full screen) replaces the surface.
    SDL_Surface* windowSurface = SDL_GetWindowSurface(window.get());
    if (!windowSurface)
        return false;
    if (windowSurface->w != outputWidth || windowSurface->h != outputHeight)
        UpdateLetterbox();
    const Rect whole { 0, 0, pictureWidth, pictureHeight };
    const bool all = stale;
    const std::span<const Rect> parts = all ? std::span<const Rect>(&whole, 1) : changed;
    if (decorate) {
        // The decoration goes on a copy of the frame, never on the frame itself.
        const int rowBytes = pictureWidth * 4;
        decorated.resize(static_cast<std::size_t>(pictureWidth) * static_cast<std::size_t>(pictureHeight));
        const LockedPixels copy { decorated.data(), pictureWidth, pictureHeight, rowBytes };
        if (!decoratedWhole)
            CopyDecorated(pixels, pitch, whole, copy, decorate);
        else
            for (const Rect& part : parts)
                if (const Rect area = IntersectionOf(part, whole); !area.IsEmpty())
                    CopyDecorated(pixels, pitch, area, LockedPixels { copy.Row(area.top) + area.left, area.Width(),
                                                                           area.Height(), rowBytes },
                        decorate);
        decoratedWhole = true;
        pixels = reinterpret_cast<const std::uint8_t*>(decorated.data());
        pitch = rowBytes;
    } else {
        decoratedWhole = false;
    }
    const SDL_PixelFormat* format = windowSurface->format;
    const bool sameLayout = format->BytesPerPixel == 4 && format->Rmask == 0xFF0000u && format->Gmask == 0x00FF00u
        && format->Bmask == 0x0000FFu;
    if (!sameLayout)
        return PresentSurfaceConverted(pixels, pitch, windowSurface);
    if (SDL_MUSTLOCK(windowSurface) && SDL_LockSurface(windowSurface) != 0)
        return false;
    const LockedPixels target { static_cast<Pixel*>(windowSurface->pixels), windowSurface->w, windowSurface->h,
        windowSurface->pitch };
    shownRects.clear();
    if (all && !box.FillsArea()) {
        SDL_FillRect(windowSurface, nullptr, SDL_MapRGB(format, 0, 0, 0));
        shownRects.push_back(SDL_Rect { 0, 0, windowSurface->w, windowSurface->h });
    }
    for (const Rect& part : parts) {
        const Rect area = scaler.Scale(pixels, pitch, IntersectionOf(part, whole), target);
        if (!area.IsEmpty())
            shownRects.push_back(SDL_Rect { area.left, area.top, area.Width(), area.Height() });
    }
    if (SDL_MUSTLOCK(windowSurface))
        SDL_UnlockSurface(windowSurface);
    if (!shownRects.empty()
        && SDL_UpdateWindowSurfaceRects(window.get(), shownRects.data(), static_cast<int>(shownRects.size())) != 0)
        return false;
    stale = false;
    return true;
}

bool GameWindow::Impl::PresentSurfaceConverted(const std::uint8_t* pixels, int pitch, SDL_Surface* windowSurface)
{
    // A window surface of another pixel layout (a 16-bit display): SDL converts
    // the whole picture, a rare case that is not worth the changed parts.
    SdlPtr<SDL_Surface> picture(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels), pictureWidth,
        pictureHeight, 32, pitch, SDL_PIXELFORMAT_BGRA32));
    if (!picture)
        return false;
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    if (!box.FillsArea())
        SDL_FillRect(windowSurface, nullptr, SDL_MapRGB(windowSurface->format, 0, 0, 0));
    SDL_Rect target = ToSdlRect(box);
    const bool sameSize = target.w == pictureWidth && target.h == pictureHeight;
    const int copied = sameSize ? SDL_BlitSurface(picture.get(), nullptr, windowSurface, &target)
                                : SDL_BlitScaled(picture.get(), nullptr, windowSurface, &target);
    if (copied != 0 || SDL_UpdateWindowSurface(window.get()) != 0)
        return false;
    stale = false;
    return true;
}

void GameWindow::Impl::UpdateLetterbox()
{
    int width = 0, height = 0;
    if (renderer) {
        if (SDL_GetRendererOutputSize(renderer.get(), &width, &height) != 0)
            return;
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window.get())) {
        width = surface->w;
        height = surface->h;
    } else {
        return;
    }
    outputWidth = width;
    outputHeight = height;
    box = Letterbox(pictureWidth, pictureHeight, width, height,
        scale == ScaleMode::Sharp ? LetterboxFit::WholeMultiples : LetterboxFit::Any);
    scaler = PictureScaler(pictureWidth, pictureHeight, box, scale);
    stale = true;
}

PicturePoint GameWindow::Impl::ToPicture(int windowX, int windowY) const
{
    // Mouse positions come in window coordinates, which differ from the output
    // pixels on a display with more pixels than points.
    int width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    const std::int64_t x = width > 0 ? std::int64_t { windowX } * outputWidth / width : windowX;
    const std::int64_t y = height > 0 ? std::int64_t { windowY } * outputHeight / height : windowY;
    return box.ToPicture(static_cast<int>(x), static_cast<int>(y));
}

void GameWindow::Impl::SetFullScreen(bool fullScreen)
{
    // The desktop's own mode: the picture is scaled, the display left alone.
    // Full screen is asked of the window manager; without one (a bare X
    // server) nothing would move the window, so it is first placed over the
    // whole display, and back in the middle at its window size after.
    int display = SDL_GetWindowDisplayIndex(window.get());
    if (display < 0)
        display = 0;
    SDL_Rect bounds {};
    const bool known = SDL_GetDisplayBounds(display, &bounds) == 0;
    if (fullScreen && !IsFullScreen())
        SDL_GetWindowSize(window.get(), &windowedWidth, &windowedHeight);
    if (fullScreen && known) {
        SDL_SetWindowPosition(window.get(), bounds.x, bounds.y);
        SDL_SetWindowSize(window.get(), bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
        SDL_SetWindowSize(window.get(), windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    UpdateLetterbox();
}

bool GameWindow::Impl::HandleSdlEvent(const SDL_Event& event)
{
    // Every sink call ends the handler: the game may close this window from it.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.windowID != windowId)
            return false;
        PicturePoint point = ToPicture(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            sink.OnMouseDown(point.x, point.y);
        else
            sink.OnMouseUp(point.x, point.y);
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (event.motion.windowID != windowId)
            return false;
        PicturePoint point = ToPicture(event.motion.x, event.motion.y);
        sink.OnMouseMove(point.x, point.y);
        return true;
    }
    case SDL_KEYDOWN: {
        if (event.key.windowID != windowId)
            return false;
        if (event.key.repeat)
            return true;
        SDL_Keycode key = event.key.keysym.sym;
        bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
        if (altEnter || key == SDLK_F11)
            SetFullScreen(!IsFullScreen());
        else if (key == SDLK_ESCAPE)
            sink.OnEscape();
        else if (key == SDLK_F12)
            sink.OnScreenshot();
        else if (key == SDLK_F2)
            sink.OnInspectorKey();
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId)
            return false;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            if (gained == focused)
                return true;
            focused = gained;
            sink.OnFocusChanged(gained);
            return true;
        }
        case SDL_WINDOWEVENT_CLOSE:
            sink.OnCloseRequested();
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!IsFullScreen()) {
                windowedWidth = event.window.data1;
                windowedHeight = event.window.data2;
            }
            UpdateLetterbox();
            return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            stale = true;
            return true;
        default:
            return true;
        }
    case SDL_QUIT:
        sink.OnCloseRequested();
        return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer lost its textures; the next present uploads a whole frame.
        stale = true;
        if (event.type == SDL_RENDER_DEVICE_RESET && renderer) {
            std::string error;
            if (!CreateTexture(error))
                std::fprintf(stderr, "[platform] %s\n", error.c_str());
        }
        return false;
    default:
        return false;
    }
}

GameWindow::GameWindow(PresentPath path, int width, int height, std::unique_ptr<Impl> impl)
    : m_path(path), m_width(width), m_height(height), m_impl(std::move(impl))
{
}

GameWindow::~GameWindow() = default;

WindowOpenResult GameWindow::Open(const WindowOptions& options, InputSink& sink)
{
    WindowOpenResult result;
    // Closing a window is reported by its own event; a quit event then means a
    // signal or an explicit request, never a second report of the same close.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that gives the window the focus is the player's click too: SDL
    // would drop one that comes within moments of the focus (a window manager
    // that focuses on click sends the two together), and a child clicking a
    // door would see nothing happen.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    auto impl = std::make_unique<Impl>(sink, options.width, options.height, options.scale);
    if (!impl->video.started) {
        result.error = SdlError("SDL could not start its video subsystem");
        return result;
    }
    Uint32 flags = options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        impl->windowedWidth = options.windowWidth;
        impl->windowedHeight = options.windowHeight;
    }
    // Full screen starts over the whole display, as SetFullScreen explains.
    SDL_Rect place { SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, impl->windowedWidth, impl->windowedHeight };
    if (options.fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_Rect bounds {};
        if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
            place = bounds;
    }
    impl->window.reset(SDL_CreateWindow(options.caption.c_str(), place.x, place.y, place.w, place.h, flags));
    if (!impl->window) {
        result.error = SdlError("SDL could not create a window");
        return result;
    }
    impl->windowId = SDL_GetWindowID(impl->window.get());

    PresentPath path = PresentPath::Accelerated;
    if (options.accelerated && options.renderer == Renderer::Surface) {
        // The window surface in plain memory: SDL would otherwise back it with
        // a GPU texture, loading the OpenGL driver after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        path = PresentPath::WindowSurface;
        if (!SDL_GetWindowSurface(impl->window.get())) {
            std::fprintf(stderr, "[platform] %s; trying a renderer\n", SdlError("no window surface").c_str());
            path = PresentPath::Accelerated;
        }
    }
    if (path == PresentPath::Accelerated && (!options.accelerated || !impl->CreateRenderer(result.rendererError))) {
        path = PresentPath::PlainWindow;
        if (!SDL_GetWindowSurface(impl->window.get())) {
            result.error = result.rendererError + "; " + SdlError("no window surface either");
            return result;
        }
    }

    impl->UpdateLetterbox();
    AddSdlEventTarget(impl.get());
    impl->registered = true;
    SDL_ShowCursor(SDL_DISABLE);
    SetMessageBoxPresenter([window = impl->window.get()](const MessageBoxRecord& box) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box.title.c_str(), box.text.c_str(), window) != 0)
            std::fprintf(stderr, "msgbox: %s: %s\n", box.title.c_str(), box.text.c_str());
    });
    result.window.reset(new GameWindow(path, options.width, options.height, std::move(impl)));
    return result;
}

std::unique_ptr<GameWindow> GameWindow::OpenHeadless(int width, int height)
{
    return std::unique_ptr<GameWindow>(new GameWindow(PresentPath::Headless, width, height, nullptr));
}

void CopyDecorated(
    const std::uint8_t* pixels, int pitch, const Rect& area, const LockedPixels& target, const PictureDecoration& decorate)
{
    // Bands small enough to stay in the cache between the copy and the
    // decoration, on rows that are multiples of kDecorationBandRows.
    const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * 4;
    const std::uint8_t* first = pixels + static_cast<std::ptrdiff_t>(area.top) * pitch + area.left * 4;
    for (int top = 0; top < area.Height();) {
        const int end = std::min((area.top + top) / kDecorationBandRows * kDecorationBandRows + kDecorationBandRows, area.bottom);
        const int rows = end - area.top - top;
        for (int y = top; y < top + rows; ++y)
            std::memcpy(target.Row(y), first + static_cast<std::ptrdiff_t>(y) * pitch, rowBytes);
        if (decorate)
            decorate(LockedPixels { target.Row(top), area.Width(), rows, target.pitch }, area.left, area.top + top);
        top += rows;
    }
}

bool GameWindow::Present(
    const std::uint8_t* pixels, int pitch, std::span<const Rect> changed, const PictureDecoration& decorate)
{
    if (!m_impl || !pixels)
        return m_path == PresentPath::Headless;
    return m_path == PresentPath::Accelerated ? m_impl->PresentAccelerated(pixels, pitch, changed, decorate)
                                              : m_impl->PresentSurface(pixels, pitch, changed, decorate);
}

bool GameWindow::Present(const std::uint8_t* pixels, int pitch)
{
    const Rect whole { 0, 0, m_width, m_height };
    return Present(pixels, pitch, std::span<const Rect>(&whole, 1));
}

bool GameWindow::NeedsRedraw() const
{
    return m_impl && m_impl->stale;
}

void GameWindow::Show()
{
    if (!m_impl)
        return;
    SDL_ShowWindow(m_impl->window.get());
    SDL_RaiseWindow(m_impl->window.get());
    m_impl->stale = true;
}

bool GameWindow::IsFullScreen() const
{
    return m_impl && m_impl->IsFullScreen();
}

void GameWindow::SetFullScreen(bool fullScreen)
{
    if (m_impl)
        m_impl->SetFullScreen(fullScreen);
}

ScaleMode GameWindow::Scale() const
{
    return m_impl ? m_impl->scale : ScaleMode::Smooth;
}

void GameWindow::WindowModeSize(int& width, int& height) const
{
    width = m_impl ? m_impl->windowedWidth : m_width;
    height = m_impl ? m_impl->windowedHeight : m_height;
}

void GameWindow::ShowSystemPointer(bool show)
{
    if (m_impl)
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

std::uint32_t GameWindow::WindowId() const
{
    return m_impl ? m_impl->windowId : 0;
}

} // namespace bc::platform
