/*
 * Real time counts from the RealClock's construction on the steady clock; GameClock returns the
 * installed clock if one is set, else a single process-wide real clock.
 */
#include "platform/runtime/Clock.h"

#include <chrono>

namespace bc::platform {
namespace {

std::uint64_t MonotonicNs()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

Clock* g_installedClock = nullptr;

} // namespace

RealClock::RealClock() : m_startNs(MonotonicNs()) { }

std::uint64_t RealClock::NowMs() const
{
    // Truncates: 1,999,999 ns elapsed reads as 1 ms.
    return (MonotonicNs() - m_startNs) / 1000000u;
}

Clock& GameClock()
{
    static RealClock realClock;
    return g_installedClock ? *g_installedClock : realClock;
}

void SetGameClock(Clock* clock)
{
    g_installedClock = clock;
}

} // namespace bc::platform
