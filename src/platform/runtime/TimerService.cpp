#include "platform/runtime/TimerService.h"

#include "platform/runtime/Verify.h"

#include <algorithm>

namespace bc::platform {

struct TimerService::Timer {
    TimerId id = 0;
    std::uint64_t intervalMs = 0;
    std::uint64_t dueMs = 0;
    // Shared so that a callback that kills its own timer keeps running safely.
    std::shared_ptr<TimerCallback> callback;
};

namespace {

class GameClockView final : public Clock {
public:
    std::uint64_t NowMs() const override { return GameClock().NowMs(); }
};

TimerService* g_installedTimers = nullptr;

} // namespace

TimerService::TimerService(const Clock& clock) : m_clock(clock) { }

TimerService::~TimerService() = default;

TimerId TimerService::SetTimer(std::int64_t intervalMs, TimerCallback callback)
{
    if (m_timers.size() >= static_cast<std::size_t>(kMaxTimerId))
        return 0;
    // Hand ids out in turn, so a killed id comes back only after all others.
    TimerId id = m_nextId;
    while (m_liveIds.test(static_cast<std::size_t>(id)))
        id = id == kMaxTimerId ? 1 : id + 1;
    m_nextId = id == kMaxTimerId ? 1 : id + 1;

    auto timer = std::make_unique<Timer>();
    timer->id = id;
    // The system takes the interval as an unsigned number: a negative one is
    // huge and held at the longest interval, so such a timer never fires in practice.
    if (intervalMs < 0)
        intervalMs = kMaxIntervalMs;
    timer->intervalMs = static_cast<std::uint64_t>(std::clamp(intervalMs, kMinIntervalMs, kMaxIntervalMs));
    timer->dueMs = m_clock.NowMs() + timer->intervalMs;
    timer->callback = std::make_shared<TimerCallback>(std::move(callback));
    m_timers.push_back(std::move(timer));
    m_liveIds.set(static_cast<std::size_t>(id));
    return id;
}

bool TimerService::KillTimer(TimerId id)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [id](const auto& timer) { return timer->id == id; });
    if (found == m_timers.end())
        return false;
    m_timers.erase(found);
    m_liveIds.reset(static_cast<std::size_t>(id));
    return true;
}

void TimerService::KillAllTimers()
{
    m_timers.clear();
    m_liveIds.reset();
}

bool TimerService::IsLive(TimerId id) const
{
    return id > 0 && id <= kMaxTimerId && m_liveIds.test(static_cast<std::size_t>(id));
}

std::size_t TimerService::LiveCount() const
{
    return m_timers.size();
}

std::optional<std::uint64_t> TimerService::MsUntilNextDue() const
{
    if (m_timers.empty())
        return std::nullopt;
    std::uint64_t earliest = m_timers.front()->dueMs;
    for (const auto& timer : m_timers)
        earliest = std::min(earliest, timer->dueMs);
    std::uint64_t now = m_clock.NowMs();
    return earliest > now ? earliest - now : 0;
}

void TimerService::DispatchDue()
{
    BC_VERIFY(!m_dispatching);
    m_dispatching = true;
    m_interrupted = false;
    // Every tick moves its timer's due time past this instant, and new timers
    // start past it too, so each live timer fires at most once here.
    const std::uint64_t now = m_clock.NowMs();
    while (!m_interrupted) {
        Timer* timer = EarliestDueBy(now);
        if (!timer)
            break;
        Fire(*timer);
    }
    m_dispatching = false;
    m_interrupted = false;
}

void TimerService::AdvanceMs(VirtualClock& clock, std::uint64_t ms)
{
    BC_VERIFY(&clock == &m_clock);
    BC_VERIFY(!m_dispatching);
    m_dispatching = true;
    m_interrupted = false;
    const std::uint64_t end = clock.NowMs() + ms;
    while (Timer* timer = EarliestDueBy(end)) {
        clock.SetNowMs(std::max(clock.NowMs(), timer->dueMs));
        Fire(*timer);
        if (m_interrupted)
            break;
    }
    if (!m_interrupted)
        clock.SetNowMs(end);
    m_dispatching = false;
    m_interrupted = false;
}

void TimerService::InterruptDispatch()
{
    if (m_dispatching)
        m_interrupted = true;
}

TimerService::Timer* TimerService::EarliestDueBy(std::uint64_t limitMs)
{
    // The list is in creation order, so the first of equal due times wins.
    Timer* earliest = nullptr;
    for (const auto& timer : m_timers)
        if (timer->dueMs <= limitMs && (!earliest || timer->dueMs < earliest->dueMs))
            earliest = timer.get();
    return earliest;
}

void TimerService::Fire(Timer& timer)
{
    // The next tick is due one interval from now, however late this one is:
    // a timer that fell behind does not catch up in a burst.
    timer.dueMs = m_clock.NowMs() + timer.intervalMs;
    std::shared_ptr<TimerCallback> callback = timer.callback;
    TimerId id = timer.id;
    // The callback may set or kill timers, including this one: `timer` is not
    // touched after it runs.
    if (*callback)
        (*callback)(id);
}

TimerService& Timers()
{
    static GameClockView gameClock;
    static TimerService defaultService(gameClock);
    return g_installedTimers ? *g_installedTimers : defaultService;
}

void SetTimers(TimerService* service)
{
    g_installedTimers = service;
}

} // namespace bc::platform
