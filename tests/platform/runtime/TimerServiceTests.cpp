/*
 * Drives TimerService with a VirtualClock, so time moves only when a test moves it. AdvanceMs
 * steps the clock through each due time and dispatches, while SetNowMs followed by DispatchDue
 * jumps straight to one instant. The fixture's Start records each tick as its timer's name and the
 * clock time, so whole firing histories compare as Tick vectors. Cases cover firing order,
 * interval limits, late timers, id reuse, a full id table, callbacks that kill, create or
 * interrupt, and the installed global service.
 */
#include "platform/runtime/TimerService.h"

#include <gtest/gtest.h>

#include <utility>

namespace bc::platform {
namespace {

// Tick defines == and << so gtest can compare and print vectors of them.
struct Tick {
    char timer;
    std::uint64_t atMs;
    bool operator==(const Tick&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tick& tick)
{
    return out << tick.timer << "@" << tick.atMs;
}

class TimerServiceTest : public testing::Test {
protected:
    // A timer that logs its name and the clock's time on every tick.
    TimerId Start(char name, std::int64_t intervalMs)
    {
        return timers.SetTimer(intervalMs, [this, name](TimerId) { ticks.push_back({ name, clock.NowMs() }); });
    }

    VirtualClock clock;
    // timers is constructed from clock, which its earlier declaration constructs first.
    TimerService timers { clock };
    std::vector<Tick> ticks;
};

TEST_F(TimerServiceTest, FiresInOrderOfDueTimeWithTiesByCreation)
{
    // By 60 ms, b fires at 20, 40 and 60, while a and c fire at 30 and 60; ties go in creation
    // order. Afterwards b is next due at 80, which is 20 ms away.
    Start('a', 30);
    Start('b', 20);
    Start('c', 30);
    timers.AdvanceMs(clock, 60);
    const std::vector<Tick> expected {
        { 'b', 20 }, { 'a', 30 }, { 'c', 30 }, { 'b', 40 }, { 'a', 60 }, { 'b', 60 }, { 'c', 60 },
    };
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(clock.NowMs(), 60u);
    EXPECT_EQ(timers.MsUntilNextDue(), 20u);
}

// Intervals as the system's timers take them: below 10 ms they are 10 ms; a
// negative one is a huge unsigned interval, held at 2147483647 ms, so such a
// timer never fires in practice.
TEST_F(TimerServiceTest, IntervalsAreTakenAsTheSystemTookThem)
{
    struct Case {
        std::int64_t requested;
        std::uint64_t interval;
    };
    // Requests below 10 become 10. 0x80000000 and the negative values, read as unsigned 32-bit,
    // are all at least 2147483648, so they are held at 0x7FFFFFFF.
    const Case cases[] = {
        { 0, 10 }, { 9, 10 }, { 10, 10 }, { 11, 11 }, { 32767, 32767 }, { 0x7FFFFFFF, 0x7FFFFFFF },
        { 0x80000000, 0x7FFFFFFF }, { -1, 0x7FFFFFFF }, { -5, 0x7FFFFFFF }, { INT16_MIN, 0x7FFFFFFF },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        timers.KillAllTimers();
        ticks.clear();
        Start('t', c.requested);
        EXPECT_EQ(timers.MsUntilNextDue(), c.interval);
        timers.AdvanceMs(clock, 25);
        // Over 25 ms a timer of interval n fires floor(25 / n) times: 2 for 10, 2 for 11, and none
        // for 32767.
        EXPECT_EQ(ticks.size(), std::size_t { c.interval <= 25 ? 25 / c.interval : 0 });
    }
}

TEST_F(TimerServiceTest, TimerThatFellBehindFiresOnceAndRestartsItsInterval)
{
    Start('a', 50);
    // Every due time from 50 to 1000 has passed. One DispatchDue still fires the timer only once,
    // and it becomes due again 50 ms after now.
    clock.SetNowMs(1000); // nineteen ticks late
    timers.DispatchDue();
    EXPECT_EQ(ticks, (std::vector<Tick> { { 'a', 1000 } }));
    EXPECT_EQ(timers.MsUntilNextDue(), 50u);
    // A second dispatch at the same instant finds nothing due.
    timers.DispatchDue();
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(TimerServiceTest, KilledIdNeverFiresAgainEvenWhenHandedOutAgain)
{
    TimerId first = Start('a', 10);
    // SetTimer uses 0 to mean refusal, as the full-table test shows.
    ASSERT_NE(first, 0);
    EXPECT_TRUE(timers.KillTimer(first));
    EXPECT_FALSE(timers.KillTimer(first));
    EXPECT_FALSE(timers.IsLive(first));

    // Ids are handed out in turn: the killed one comes back only after a full round.
    TimerId next = Start('x', 10);
    EXPECT_NE(next, first);
    timers.KillTimer(next);
    TimerId reused = 0;
    // Each fresh id is killed until first comes round again; kMaxTimerId tries bound the loop.
    for (int i = 0; i < TimerService::kMaxTimerId && reused != first; ++i) {
        reused = Start('b', 10);
        if (reused != first)
            timers.KillTimer(reused);
    }
    ASSERT_EQ(reused, first);
    timers.AdvanceMs(clock, 10);
    // Only the b timer holding the reused id fires; nothing of the killed timer a remains.
    EXPECT_EQ(ticks, (std::vector<Tick> { { 'b', 10 } }));
}

TEST_F(TimerServiceTest, RefusesWhenEveryIdIsLive)
{
    for (int i = 0; i < TimerService::kMaxTimerId; ++i)
        ASSERT_NE(timers.SetTimer(100, nullptr), 0);
    EXPECT_EQ(timers.SetTimer(100, nullptr), 0);
    timers.KillTimer(5);
    // Freeing id 5 makes it the only free id and the next one handed out.
    EXPECT_EQ(timers.SetTimer(100, nullptr), 5);
}

TEST_F(TimerServiceTest, CallbackMayKillItselfAndOthersDueAtTheSameInstant)
{
    TimerId self = 0;
    TimerId other = 0;
    self = timers.SetTimer(20, [&](TimerId id) {
        ticks.push_back({ 'k', clock.NowMs() });
        EXPECT_EQ(id, self);
        // Killing the other timer, due at the same 20 ms, stops it firing at that instant. Killing
        // itself stops later ticks, leaving no live timers.
        timers.KillTimer(other);
        timers.KillTimer(id);
    });
    other = Start('o', 20);
    timers.AdvanceMs(clock, 100);
    EXPECT_EQ(ticks, (std::vector<Tick> { { 'k', 20 } }));
    EXPECT_EQ(timers.LiveCount(), 0u);
}

TEST_F(TimerServiceTest, InterruptedDispatchFiresNothingMoreAndKeepsTheTickTime)
{
    timers.SetTimer(20, [&](TimerId) {
        ticks.push_back({ 'i', clock.NowMs() });
        timers.InterruptDispatch();
    });
    Start('o', 20);
    timers.AdvanceMs(clock, 100);
    EXPECT_EQ(ticks, (std::vector<Tick> { { 'i', 20 } }));
    // After InterruptDispatch nothing more fires, and AdvanceMs stops at 20 ms instead of going on
    // to 100.
    EXPECT_EQ(clock.NowMs(), 20u);

    // The interruption ends with its dispatch: the next one runs normally,
    // and outside a dispatch asking for it changes nothing.
    timers.KillAllTimers();
    ticks.clear();
    timers.InterruptDispatch();
    Start('a', 10);
    Start('b', 10);
    clock.SetNowMs(clock.NowMs() + 10);
    timers.DispatchDue();
    // Both fire at 30 ms, because the clock was left at 20 and moved 10.
    EXPECT_EQ(ticks, (std::vector<Tick> { { 'a', 30 }, { 'b', 30 } }));
}

TEST_F(TimerServiceTest, TimerSetInsideACallbackStartsFromThatTick)
{
    timers.SetTimer(30, [&](TimerId id) {
        timers.KillTimer(id);
        Start('n', 15);
    });
    // The creating tick is at 30 ms, so under AdvanceMs the new 15 ms timer fires at 45 and 60.
    timers.AdvanceMs(clock, 60);
    EXPECT_EQ(ticks, (std::vector<Tick> { { 'n', 45 }, { 'n', 60 } }));

    // Real time: a timer made during a dispatch waits for a later one.
    timers.KillAllTimers();
    ticks.clear();
    timers.SetTimer(10, [&](TimerId id) {
        timers.KillTimer(id);
        Start('r', 10);
    });
    clock.SetNowMs(clock.NowMs() + 500);
    timers.DispatchDue();
    EXPECT_TRUE(ticks.empty());
    // This DispatchDue does not fire the timer set during it, even though 500 ms have passed; it
    // waits a full 10 ms from that dispatch.
    EXPECT_EQ(timers.MsUntilNextDue(), 10u);
}

TEST(TimerServiceGlobal, InstalledServiceServesTheSystemCalls)
{
    VirtualClock clock;
    TimerService service(clock);
    // SetTimers installs the service behind the free SetTimer and KillTimer. After
    // SetTimers(nullptr), Timers() returns some other service.
    SetTimers(&service);
    int fired = 0;
    TimerId id = SetTimer(10, [&](TimerId) { ++fired; });
    service.AdvanceMs(clock, 10);
    EXPECT_TRUE(KillTimer(id));
    SetTimers(nullptr);
    EXPECT_EQ(fired, 1);
    EXPECT_NE(&Timers(), &service);
}

} // namespace
} // namespace bc::platform
