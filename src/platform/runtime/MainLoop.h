#pragma once

#include "platform/runtime/TimerService.h"

#include <functional>
#include <string>

namespace bc::platform {

// The real-time main loop of the windowed game: sleeps until the next timer is
// due or an input event arrives, then hands events to the open windows and
// fires the due timers, all on the calling (main) thread. It never spins: an
// idle game costs almost no processor time.
class MainLoop {
public:
    // The timers must run on a real-time clock and outlive the loop.
    explicit MainLoop(TimerService& timers);
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // False when the video and event subsystem could not be started (Error() says why).
    bool Ready() const { return m_ready; }
    const std::string& Error() const { return m_error; }

    // Runs until RequestQuit, or until a quit event (a signal, the last
    // window gone) that no window takes. Returns at once when not Ready.
    void Run();
    // Polls the devices, hands over the events already queued and fires the
    // due timers, without waiting.
    void RunPending();
    // Ends Run after the handler that asks returns. Main thread only.
    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }
    // Runs after every event handed over and after every round of due timers,
    // when no handler is on the stack any more: the place for work that must
    // not tear down objects a handler still uses (such as shutting down).
    void SetAfterDispatch(std::function<void()> hook) { m_afterDispatch = std::move(hook); }
    // Game time on a virtual clock that the loop moves along with real time,
    // from the present moment on: before each event is handed over, and when
    // the loop wakes for a timer, the clock is moved forward to the real time
    // that passed and every tick on the way fires at its own due time, as in
    // the headless harness. Input then arrives at a game time that a script
    // can name, so a recorded session replays exactly. The timers must run on
    // this clock. Null returns to plain real time.
    void PaceVirtualClock(VirtualClock* clock);

private:
    void Dispatch(const void* sdlEvent);
    void DispatchTimers();
    // Polls the devices that send no events (SdlPollSource); the longest the
    // loop may then sleep, or -1.
    int PollDevices();
    // True when the next queued event is a pointer move of the same window,
    // which makes this move pointless: moves are coalesced between other events.
    static bool Superseded(const void* sdlEvent);

    TimerService& m_timers;
    bool m_ready = false;
    bool m_quitRequested = false;
    std::string m_error;
    std::function<void()> m_afterDispatch;
    VirtualClock* m_pacedClock = nullptr;
    RealClock m_realClock;
    std::uint64_t m_pacedOriginMs = 0; // the virtual time when pacing began
    std::uint64_t m_realOriginMs = 0;  // the real time then
};

} // namespace bc::platform
