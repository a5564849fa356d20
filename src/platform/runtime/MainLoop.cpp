#include "platform/runtime/MainLoop.h"

#include "platform/runtime/SdlEventTarget.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace bc::platform {

MainLoop::MainLoop(TimerService& timers) : m_timers(timers)
{
    // Only video (which brings the event queue): with the joystick or game
    // controller subsystems SDL's event wait turns into polling.
    m_ready = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!m_ready) {
        m_error = SDL_GetError();
        return;
    }
    // When no display can be reached SDL falls back to a driver that shows
    // nothing, and the game would run where no one can see it. Those drivers
    // are for tests and are taken only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool showsNothing = name == "offscreen" || name == "dummy" || name == "evdev";
    if (showsNothing && !(asked && *asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_ready = false;
        m_error = "no display to show the game on (SDL found only its '" + name
            + "' video driver; is DISPLAY or WAYLAND_DISPLAY set?)";
    }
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
        // Sleep until the next timer is due or the devices want polling again,
        // or for good when neither; an event wakes the wait early.
        int timeoutMs = PollDevices();
        if (m_quitRequested)
            break;
        if (auto untilDue = m_timers.MsUntilNextDue()) {
            const int dueMs = static_cast<int>(std::min<std::uint64_t>(*untilDue, INT_MAX));
            timeoutMs = timeoutMs < 0 ? dueMs : std::min(timeoutMs, dueMs);
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeoutMs) == 0)
            continue;
        if (!Superseded(&event))
            Dispatch(&event);
        while (!m_quitRequested && SDL_PollEvent(&event))
            if (!Superseded(&event))
                Dispatch(&event);
    }
}

void MainLoop::PaceVirtualClock(VirtualClock* clock)
{
    m_pacedClock = clock;
    if (!clock)
        return;
    m_pacedOriginMs = clock->NowMs();
    m_realOriginMs = m_realClock.NowMs();
}

bool MainLoop::Superseded(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (event.type != SDL_MOUSEMOTION)
        return false;
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1)
        return false;
    return next.type == SDL_MOUSEMOTION && next.motion.windowID == event.motion.windowID;
}

int MainLoop::PollDevices()
{
    if (!HaveSdlPollSources())
        return -1;
    bool acted = false;
    const int sleepMs = PollSdlSources(acted);
    if (acted && m_afterDispatch)
        m_afterDispatch();
    return sleepMs;
}

void MainLoop::RunPending()
{
    if (!m_ready)
        return;
    PollDevices();
    SDL_Event event;
    while (!m_quitRequested && SDL_PollEvent(&event))
        if (!Superseded(&event))
            Dispatch(&event);
    if (!m_quitRequested)
        DispatchTimers();
}

void MainLoop::Dispatch(const void* sdlEvent)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
    if (m_pacedClock) {
        // The event happens now: the game time first catches up with it.
        DispatchTimers();
        if (m_quitRequested)
            return;
    }
    bool handled = DispatchSdlEvent(event);
    if (event.type == SDL_QUIT && !handled)
        m_quitRequested = true;
    if (m_afterDispatch)
        m_afterDispatch();
}

void MainLoop::DispatchTimers()
{
    if (m_pacedClock) {
        const std::uint64_t target = m_pacedOriginMs + (m_realClock.NowMs() - m_realOriginMs);
        const std::uint64_t now = m_pacedClock->NowMs();
        if (target > now)
            m_timers.AdvanceMs(*m_pacedClock, target - now);
    } else {
        m_timers.DispatchDue();
    }
    if (m_afterDispatch)
        m_afterDispatch();
}

} // namespace bc::platform
