#pragma once

#include "platform/runtime/Clock.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bc::platform {

// Ids are chosen by the service. 0 is never a live timer; SetTimer returns it
// when it refuses. Ids stay within 1..32767 so that owners may keep them in
// 16-bit fields.
using TimerId = std::int32_t;
using TimerCallback = std::function<void(TimerId)>;

// Periodic timers whose callbacks run on the main thread, from the loop that
// dispatches them (the real main loop, or AdvanceMs on a virtual clock); never
// from another thread, and never one inside another. Behaves like the system's
// window-less timers: a timer that falls behind fires once, not in a burst, and
// its next tick is due one interval after the tick that fired.
// Not thread-safe: use it from the main thread only.
class TimerService {
public:
    static constexpr TimerId kMaxTimerId = 32767;
    // Intervals below this (0 included) are raised to it, as the system's
    // timers do; it also keeps a zero interval from firing forever within one instant.
    static constexpr std::int64_t kMinIntervalMs = 10;
    // Longer intervals, and negative ones (which the system reads as huge
    // unsigned numbers), are held at this.
    static constexpr std::int64_t kMaxIntervalMs = 0x7FFFFFFF;

    // Due times are read from the clock, which must outlive the service.
    explicit TimerService(const Clock& clock);
    ~TimerService();
    TimerService(const TimerService&) = delete;
    TimerService& operator=(const TimerService&) = delete;

    // Starts a timer that first fires one interval from now. Returns its id, or
    // 0 when every id is in use. May be called from inside a callback.
    TimerId SetTimer(std::int64_t intervalMs, TimerCallback callback);
    // Stops the timer for good: it never fires again, even when its id is later
    // handed out to a new timer. False when no live timer has the id. May be
    // called from inside a callback, also for the timer being dispatched.
    bool KillTimer(TimerId id);
    void KillAllTimers();

    bool IsLive(TimerId id) const;
    std::size_t LiveCount() const;
    // Milliseconds from now until the earliest timer is due (0 when one is
    // overdue); nothing when no timer runs.
    std::optional<std::uint64_t> MsUntilNextDue() const;

    // Real time: fires, in order of due time (ties by creation), every timer due
    // at the clock's present time, each at most once.
    void DispatchDue();
    // Virtual time: moves the clock forward by ms and fires every tick that falls
    // due on the way, in order, with the clock set to each tick's due time; ends
    // with the clock at the end of the span. The clock must be this service's.
    void AdvanceMs(VirtualClock& clock, std::uint64_t ms);
    // Inside a callback: the DispatchDue or AdvanceMs that runs it fires no
    // further timer once the callback returns (AdvanceMs leaves the clock at
    // that tick's time). For work that must run before any other timer does,
    // such as shutting the game down. Does nothing outside a dispatch.
    void InterruptDispatch();

private:
    struct Timer;

    // The live timer due first, at or before the limit; null when none.
    Timer* EarliestDueBy(std::uint64_t limitMs);
    void Fire(Timer& timer);

    const Clock& m_clock;
    // Live timers in creation order. A killed timer is erased at once, so
    // nothing of it can fire later, whoever gets its id next.
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::bitset<kMaxTimerId + 1> m_liveIds;
    TimerId m_nextId = 1;
    bool m_dispatching = false;
    bool m_interrupted = false;
};

// The service the game's timers run on. Until one is installed it is a
// process-wide service on GameClock().
TimerService& Timers();
// Installs another service (not owned; it must outlive its use). Null restores the default.
void SetTimers(TimerService* service);

// The system calls of the game code, on Timers().
inline TimerId SetTimer(std::int64_t intervalMs, TimerCallback callback)
{
    return Timers().SetTimer(intervalMs, std::move(callback));
}
inline bool KillTimer(TimerId id)
{
    return Timers().KillTimer(id);
}

} // namespace bc::platform
