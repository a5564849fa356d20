#pragma once

#include "platform/windows/PointerDriver.h"

#include <SDL.h>

#include <cmath>
#include <optional>

namespace bc::platform {

// SDL's keys and touches as the pointer driver takes them; shared by the
// game's window and the windows before it.

// The keys of the keyboard pointer, and Escape; nothing for any other key.
inline std::optional<PointerKey> PointerKeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_LEFT:
        return PointerKey::Left;
    case SDLK_RIGHT:
        return PointerKey::Right;
    case SDLK_UP:
        return PointerKey::Up;
    case SDLK_DOWN:
        return PointerKey::Down;
    case SDLK_SPACE:
        return PointerKey::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return PointerKey::Return;
    case SDLK_ESCAPE:
        return PointerKey::Escape;
    default:
        return std::nullopt;
    }
}

// A touch belongs to the window it names, or, when it names none (some touch
// screens), to the window with the keyboard focus.
inline bool TouchIsFor(const SDL_TouchFingerEvent& finger, SDL_Window* window)
{
    const Uint32 id = SDL_GetWindowID(window);
    if (finger.windowID != 0)
        return finger.windowID == id;
    return SDL_GetKeyboardFocus() == window;
}

// Shown and not minimised: a window that may take a controller's input.
inline bool ShownOnDesktop(SDL_Window* window)
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    return (flags & SDL_WINDOW_SHOWN) && !(flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED));
}

// A touch position (0..1 across the window) in window coordinates.
inline int TouchToWindow(float position, int size)
{
    return static_cast<int>(std::floor(static_cast<double>(position) * size));
}

inline void DeliverTouch(PointerDriver& pointer, const SDL_Event& event, PicturePoint point)
{
    const std::int64_t finger = event.tfinger.fingerId;
    if (event.type == SDL_FINGERDOWN)
        pointer.TouchDown(finger, point.x, point.y);
    else if (event.type == SDL_FINGERMOTION)
        pointer.TouchMove(finger, point.x, point.y);
    else
        pointer.TouchUp(finger, point.x, point.y);
}

} // namespace bc::platform
