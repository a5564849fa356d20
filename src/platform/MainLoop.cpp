#include "platform/MainLoop.h"

#include "platform/SdlEventTarget.h"

#include <SDL.h>

#include <algorithm>
#include <climits>

namespace bc::platform {

MainLoop::MainLoop(TimerService& timers) : m_timers(timers)
{
    // Only video (which brings the event queue): with the joystick or game
    // controller subsystems SDL's event wait turns into polling.
    m_ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!m_ready)
        m_error = SDL_GetError();
}

MainLoop::~MainLoop()
{
    if (m_ready)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void MainLoop::Run()
{
    while (m_ready && !m_quitRequested) {
        DispatchTimers();
        if (m_quitRequested)
            break;
        // Sleep until the next timer is due, or for good when none runs; an
        // event wakes the wait early.
        int timeoutMs = -1;
        if (auto untilDue = m_timers.MsUntilNextDue())
            timeoutMs = static_cast<int>(std::min<std::uint64_t>(*untilDue, INT_MAX));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 0)
            continue;
        Dispatch(&event);
        while (!m_quitRequested && SDL_PollEvent(&event))
            Dispatch(&event);
    }
}

void MainLoop::RunPending()
{
    if (!m_ready)
        return;
    SDL_Event event;
    while (!m_quitRequested && SDL_PollEvent(&event))
        Dispatch(&event);
    if (!m_quitRequested)
        DispatchTimers();
}

void MainLoop::Dispatch(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    bool handled = DispatchSdlEvent(event);
    if (event.type == SDL_QUIT && !handled)
        m_quitRequested = true;
    if (m_afterDispatch)
        m_afterDispatch();
}

void MainLoop::DispatchTimers()
{
    m_timers.DispatchDue();
    if (m_afterDispatch)
        m_afterDispatch();
}

} // namespace bc::platform
