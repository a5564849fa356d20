#pragma once

#include <cstdint>

namespace bc::platform {

// Milliseconds of game time. The game reads time only through the current
// clock: real time in the windowed game, a virtual clock that tests and the
// headless harness advance by hand, so headless runs replay exactly.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint64_t NowMs() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock();
    std::uint64_t NowMs() const override;

private:
    std::uint64_t m_startNs;
};

class VirtualClock final : public Clock {
public:
    std::uint64_t NowMs() const override { return m_nowMs; }
    void SetNowMs(std::uint64_t nowMs) { m_nowMs = nowMs; }

private:
    std::uint64_t m_nowMs = 0;
};

// The clock the game reads. Starts as a process-wide real clock.
Clock& GameClock();
// Installs another clock (not owned; it must outlive its use). Null restores the real clock.
void SetGameClock(Clock* clock);

} // namespace bc::platform
