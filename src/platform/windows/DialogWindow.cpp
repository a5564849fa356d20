/*
 * Runs one borderless SDL window for the launch dialogs, optionally shaped by a colour key, and
 * passes its input to an InputSink. Impl is registered as an SDL event target and a pad receiver.
 * Mouse, touch, keyboard and pad input all go through a PointerDriver, whose device moves also
 * move the system pointer, while focus and close requests go straight to the sink. Present copies
 * a Surface into the window. A shaped window gets its shape from the pixels that differ from the
 * key, and only then moves from off the desktop to where MoveTo asked. A picture equal to the last
 * one kept is not drawn unless an event or call marked the window stale. The other members need
 * the window that Open made.
 */
#include "platform/windows/DialogWindow.h"

#include "platform/runtime/SdlEventTarget.h"
#include "platform/windows/GameControllers.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/PointerKeys.h"

#include <SDL.h>
#include <SDL_shape.h>

#include <algorithm>
#include <cstdio>
#include <span>
#include <utility>
#include <vector>

namespace bc::platform {
namespace {

// Shaped windows lose their shape when SDL swaps the window surface for an
// accelerated one (it recreates the X window); every launch window draws
// through a plain window surface, so the hint is set before the first one.
void UseSoftwareWindowSurfaces()
{
    // Set on each Open, before a window is created.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Where a shaped window waits until its first shape is set (SDL places it
// there itself), so that it never shows as a grey rectangle.
constexpr int kOffDesktop = -1000;

// Each cursor is created on the first call and kept for the process. A cursor that failed to
// create is null, and SetPointer then leaves the pointer as it was.
SDL_Cursor* CursorFor(PointerShape pointer)
{
    static SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    static SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    return pointer == PointerShape::Hand ? hand : arrow;
}

} // namespace

struct DialogWindow::Impl final : SdlEventTarget, PadReceiver {
    // videoStarted records whether this Impl's start of the video subsystem succeeded, so the
    // destructor quits only a start that counted.
    Impl(InputSink& inputSink, int width, int height)
        : sink(inputSink), videoStarted(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0), pointer(inputSink, width, height)
    {
        // The system's pointer shows where the other devices put it.
        pointer.SetDeviceMoveHook([this](int x, int y) {
            // The hook can run before Open has made the window, so a null window is skipped.
            if (window)
                SDL_WarpMouseInWindow(window, x, y);
        });
    }
    ~Impl()
    {
        // Both registrations are removed before the window goes, so no event or pad call reaches
        // this Impl while it is being taken apart.
        RemovePadReceiver(this);
        RemoveSdlEventTarget(this);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool HandleSdlEvent(const SDL_Event& event) override;
    void OnPadAxis(PadAxis axis, int value) override { pointer.PadAxisMoved(axis, value); }
    void OnPadButton(PadButton button, bool down) override { pointer.PadButtonChanged(button, down); }
    bool HasFocus() const override { return focused; }
    bool IsShown() const override { return window && ShownOnDesktop(window); }
    // Whether picture is the one the window shows, unspoilt.
    bool Shows(const Surface& picture) const;
    void Keep(const Surface& picture);
    bool SetShapeFrom(const Surface& picture);
    void Place();

    InputSink& sink;
    bool videoStarted;
    // Every device's pointer, in the window's pixels; the mouse's events pass through it too.
    PointerDriver pointer;
    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    // True only while a shaped window is in use. It is cleared when setting the shape fails, after
    // which Present draws the window plain and places it at once.
    bool shaped = false;
    // Whether a shape is set for the current size; Resize clears it.
    bool haveShape = false;
    // Only the RGB bits; Open masks off the rest.
    Pixel shapeKey = 0;
    // The mask set last, so an unchanged mask is not sent to SDL again.
    std::vector<bool> lastMask;
    // The picture shown last, so that a window redrawn without a change (the
    // role model between two steps of its animation) costs no drawing. The
    // first picture is not kept, so that the window shows it sooner: the next
    // one is drawn whatever it is, and kept from then on.
    std::vector<Pixel> lastPicture;
    int lastWidth = 0;
    bool shownOnce = false;
    // Where MoveTo asked the window to be; Place applies it once it may.
    int wantX = 0;
    int wantY = 0;
    bool placed = false;
    bool focused = false;
    // True until a Present draws. Show, Restore, Resize and the show, expose, restore and size
    // events set it, so the next Present draws even a picture equal to the kept one.
    bool stale = true;
};

// lastPicture is packed at width pixels a row, so each row is compared at y * width. Because Keep
// leaves lastWidth 0 for the first picture and Present rejects zero widths, the first picture
// never matches.
bool DialogWindow::Impl::Shows(const Surface& picture) const
{
    const int width = picture.Width();
    if (stale || width != lastWidth || lastPicture.size() != static_cast<std::size_t>(width) * picture.Height())
        return false;
    for (int y = 0; y < picture.Height(); ++y) {
        const std::span<const Pixel> row = picture.Row(y);
        if (!std::equal(row.begin(), row.end(), lastPicture.begin() + static_cast<std::ptrdiff_t>(y) * width))
            return false;
    }
    return true;
}

void DialogWindow::Impl::Keep(const Surface& picture)
{
    lastPicture.clear();
    lastWidth = 0;
    // exchange returns the old value: on the first call it sets shownOnce and returns with nothing
    // kept.
    if (!std::exchange(shownOnce, true))
        return;
    lastPicture.reserve(static_cast<std::size_t>(picture.Width()) * picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        const std::span<const Pixel> row = picture.Row(y);
        lastPicture.insert(lastPicture.end(), row.begin(), row.end());
    }
    lastWidth = picture.Width();
}

// Returns true for events of this window, including ones it ignores, and false for other windows
// or other event types, so other targets can take them.
bool DialogWindow::Impl::HandleSdlEvent(const SDL_Event& event)
{
    // Every sink call ends the handler: the owner may close this window from it.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != windowId)
            return false;
        // The touch already came as a finger.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true;
        if (event.type == SDL_MOUSEBUTTONDOWN)
            pointer.MouseDown(event.button.x, event.button.y);
        else
            pointer.MouseUp(event.button.x, event.button.y);
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.windowID != windowId)
            return false;
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        pointer.MouseMove(event.motion.x, event.motion.y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window, so they are scaled by its current
        // size.
        if (!window || !TouchIsFor(event.tfinger, window))
            return false;
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        DeliverTouch(pointer, event, { TouchToWindow(event.tfinger.x, width), TouchToWindow(event.tfinger.y, height) });
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (event.key.windowID != windowId)
            return false;
        // Repeats are taken but not passed on, so a held key counts as one press.
        if (event.key.repeat)
            return true;
        if (std::optional<PointerKey> key = PointerKeyOf(event.key.keysym.sym)) {
            // Alt+Enter is the desktop's, not a click.
            if (*key != PointerKey::Return || !(event.key.keysym.mod & KMOD_ALT))
                pointer.KeyChanged(*key, event.type == SDL_KEYDOWN);
        }
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != windowId)
            return false;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            const bool gained = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
            // Only real changes reach the sink; a repeated gain or loss is swallowed.
            if (gained != focused) {
                focused = gained;
                sink.OnFocusChanged(gained);
            }
            return true;
        }
        case SDL_WINDOWEVENT_CLOSE:
            sink.OnCloseRequested();
            return true;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The owner learns of this through NeedsRedraw.
            stale = true;
            return true;
        default:
            return true;
        }
    default:
        return false;
    }
}

bool DialogWindow::Impl::SetShapeFrom(const Surface& picture)
{
    // True where a pixel's RGB differs from the key; the alpha bits are ignored.
    std::vector<bool> mask;
    mask.reserve(static_cast<std::size_t>(picture.Width()) * picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (Pixel pixel : picture.Row(y))
            mask.push_back((pixel & 0xFFFFFFu) != shapeKey);
    // An unchanged mask skips building and setting a shape equal to the one already set.
    if (haveShape && mask == lastMask)
        return true;
    // The shape surface carries the picture's colours. In colour-key mode, SDL makes the pixels
    // equal to the key transparent.
    SDL_Surface* shape = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 32, SDL_PIXELFORMAT_BGRA32);
    if (!shape)
        return false;
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shape->pixels) + y * shape->pitch);
        std::span<const Pixel> source = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x)
            row[x] = SDL_MapRGB(shape->format, static_cast<Uint8>(PixelRed(source[x])),
                static_cast<Uint8>(PixelGreen(source[x])), static_cast<Uint8>(PixelBlue(source[x])));
    }
    SDL_WindowShapeMode mode;
    mode.mode = ShapeModeColorKey;
    mode.parameters.colorKey = SDL_Color { static_cast<Uint8>(PixelRed(shapeKey)), static_cast<Uint8>(PixelGreen(shapeKey)),
        static_cast<Uint8>(PixelBlue(shapeKey)), 255 };
    const int result = SDL_SetWindowShape(window, shape, &mode);
    SDL_FreeSurface(shape);
    // On failure the window is treated as plain from then on, so Present neither retries nor waits
    // for a shape before placing it.
    if (result != 0) {
        std::fprintf(stderr, "[platform] the window cannot take its shape: %s\n", SDL_GetError());
        shaped = false;
        return false;
    }
    lastMask = std::move(mask);
    haveShape = true;
    return true;
}

// A shaped window without its shape stays off the desktop; MoveTo then only records the spot, and
// Present places it after the first shape is set.
void DialogWindow::Impl::Place()
{
    if (shaped && !haveShape)
        return;
    SDL_SetWindowPosition(window, wantX, wantY);
    placed = true;
}

DialogWindow::DialogWindow(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) { }

DialogWindow::~DialogWindow() = default;

// Returns null with error set on failure. error may also be set when a shaped window falls back to
// a plain one, and the result is then not null. impl exists before the window, so every failure
// path destroys it and quits the subsystem it started.
std::unique_ptr<DialogWindow> DialogWindow::Open(const DialogWindowOptions& options, InputSink& sink, std::string& error)
{
    auto impl = std::make_unique<Impl>(sink, options.width, options.height);
    if (!impl->videoStarted) {
        error = std::string("SDL could not start its video subsystem: ") + SDL_GetError();
        return nullptr;
    }
    // Closing a window does not make SDL post a quit event; a close arrives as OnCloseRequested.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that comes just as a window takes the focus (a question that
    // has just replaced the prompt) is the player's click, not a focus click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    UseSoftwareWindowSurfaces();
    const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    if (options.shaped) {
        // Created off the desktop so it is not seen before it has a shape; SDL's shaped-window
        // call takes unsigned coordinates.
        impl->window = SDL_CreateShapedWindow(options.caption.c_str(), static_cast<unsigned>(kOffDesktop),
            static_cast<unsigned>(kOffDesktop), static_cast<unsigned>(options.width), static_cast<unsigned>(options.height),
            flags);
        impl->shaped = impl->window != nullptr;
        if (!impl->window)
            error = std::string("the desktop cannot show a shaped window (") + SDL_GetError() + "); a plain one is used";
    }
    // Used when no shaped window was asked for or one could not be made.
    if (!impl->window)
        impl->window = SDL_CreateWindow(options.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            options.width, options.height, flags);
    if (!impl->window) {
        error = std::string("SDL could not create a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->windowId = SDL_GetWindowID(impl->window);
    // The alpha bits are dropped so the key compares equal to pixel & 0xFFFFFF in SetShapeFrom.
    impl->shapeKey = options.shapeKey & 0xFFFFFFu;
    // Registered only once the window and its id exist, because the handler filters by windowId.
    AddSdlEventTarget(impl.get());
    AddPadReceiver(impl.get());
    return std::unique_ptr<DialogWindow>(new DialogWindow(std::move(impl)));
}

void DialogWindow::Show()
{
    SDL_ShowWindow(m_impl->window);
    SDL_RaiseWindow(m_impl->window);
    m_impl->stale = true;
}

void DialogWindow::Hide()
{
    SDL_HideWindow(m_impl->window);
}

void DialogWindow::Minimise()
{
    SDL_MinimizeWindow(m_impl->window);
}

void DialogWindow::Restore()
{
    SDL_ShowWindow(m_impl->window);
    SDL_RestoreWindow(m_impl->window);
    SDL_RaiseWindow(m_impl->window);
    m_impl->stale = true;
}

void DialogWindow::Raise()
{
    SDL_RaiseWindow(m_impl->window);
}

void DialogWindow::MoveTo(int x, int y)
{
    m_impl->wantX = x;
    m_impl->wantY = y;
    // Takes effect at once, except for a shaped window still waiting for its first shape.
    m_impl->Place();
}

void DialogWindow::Resize(int width, int height)
{
    SDL_SetWindowSize(m_impl->window, width, height);
    m_impl->pointer.SetArea(width, height);
    // The old shape no longer fits the new size, so the next Present sets a new shape and places
    // the window again.
    m_impl->haveShape = false;
    m_impl->stale = true;
}

bool DialogWindow::Present(const Surface& picture)
{
    Impl& impl = *m_impl;
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return false;
    // An unchanged picture is not drawn again and counts as success.
    if (impl.Shows(picture))
        return true;
    if (impl.shaped) {
        // The window is placed only after its first shape, so it never appears at its spot as a
        // grey rectangle.
        const bool first = !impl.haveShape;
        if (!impl.SetShapeFrom(picture))
            impl.Place(); // shown as a plain rectangle rather than not at all
        else if (first || !impl.placed)
            impl.Place();
    }
    SDL_Surface* target = SDL_GetWindowSurface(impl.window);
    if (!target)
        return false;
    // The surface wraps the picture's memory in place with a pitch of exactly width pixels, so the
    // rows must follow one another from Row(0).
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Row(0).data()), picture.Width(),
        picture.Height(), 32, picture.Width() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_BGRA32);
    if (!source)
        return false;
    // Copies pixels as they are, alpha included, rather than blending them over the window's old
    // content.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool drawn = SDL_BlitSurface(source, nullptr, target, nullptr) == 0 && SDL_UpdateWindowSurface(impl.window) == 0;
    SDL_FreeSurface(source);
    // Only a picture that was drawn clears stale and is kept, so a failed one is drawn again next
    // time.
    if (drawn) {
        impl.stale = false;
        impl.Keep(picture);
    }
    return drawn;
}

bool DialogWindow::NeedsRedraw() const
{
    return m_impl->stale;
}

void DialogWindow::SetPointer(PointerShape pointer)
{
    if (SDL_Cursor* cursor = CursorFor(pointer))
        SDL_SetCursor(cursor);
}

std::uint32_t DialogWindow::WindowId() const
{
    return m_impl->windowId;
}

DesktopArea DialogWindow::Desktop()
{
    // Display 0's usable area, which leaves out the desktop's panels, comes first; the whole
    // display is the fallback, and an empty area is returned if both fail.
    SDL_Rect bounds;
    if (SDL_GetDisplayUsableBounds(0, &bounds) != 0 && SDL_GetDisplayBounds(0, &bounds) != 0)
        return {};
    return DesktopArea { bounds.x, bounds.y, bounds.w, bounds.h };
}

void UseDesktopMessageBoxes()
{
    // Shows SDL's simple message box with no parent window; when it cannot be shown, the title and
    // text go to standard error.
    SetMessageBoxPresenter([](const MessageBoxRecord& box) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, box.title.c_str(), box.text.c_str(), nullptr) != 0)
            std::fprintf(stderr, "msgbox: %s: %s\n", box.title.c_str(), box.text.c_str());
    });
}

} // namespace bc::platform
