#pragma once

#include <SDL.h>

namespace bc::test {

// A controller that SDL knows as a game controller (a virtual joystick), its
// buttons and axes numbered as SDL's game-controller ones. Needs SDL's video
// subsystem (a window) started first. SDL drops a controller's input while no
// window of the program has the keyboard focus, and under the dummy video
// driver none ever has it: the pad lets input through regardless.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return;
        m_started = true;
        SDL_VirtualJoystickDesc desc {};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Brindlecraft test pad";
        m_index = SDL_JoystickAttachVirtualEx(&desc);
        if (m_index >= 0)
            m_joystick = SDL_JoystickOpen(m_index);
    }
    ~VirtualPad()
    {
        if (m_joystick)
            SDL_JoystickClose(m_joystick);
        if (m_index >= 0)
            SDL_JoystickDetachVirtual(m_index);
        if (m_started)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Ready() const { return m_joystick != nullptr; }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(m_joystick, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0); }

private:
    bool m_started = false;
    int m_index = -1;
    SDL_Joystick* m_joystick = nullptr;
};

} // namespace bc::test
