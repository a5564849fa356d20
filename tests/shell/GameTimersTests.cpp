/*
 * Exercises the game's timer callbacks on a virtual clock. StartAnimationTimer registers an object
 * in g_cTimerObjects under its timer id, and AnimationTimerProc steps each live object carrying
 * that id; puzzle and play-area ticks go through weak active references and are checked against
 * the target's own id, and frame ticks draw through g_ptrFrameDrawTarget. g_bAppActive gates only
 * frame and animation ticks. SetUp installs the fixture's timer service and resets the shared
 * globals, and TearDown undoes both, so no test sees another's timers.
 */
#include "shell/GameTimers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The timer kinds with small stand-ins for their owners, on a virtual clock.
namespace bc {
namespace {

// Keeps the id StartAnimationTimer hands it; onStep runs test code from inside a tick.
struct Animated final : AnimationTimerTarget {
    std::int32_t TimerID() const override { return timerId; }
    void SetTimerID(std::int32_t id) override { timerId = id; }
    void UpdateAnimationState() override
    {
        ++steps;
        if (onStep)
            onStep();
    }
    std::int32_t timerId = 0;
    int steps = 0;
    std::function<void()> onStep;
};

struct Frames final : FrameDrawTarget {
    void draw() override { ++drawn; }
    int drawn = 0;
};

// The puzzle board's bookkeeping: starting kills a running timer first.
struct Board final : PuzzleTimerTarget, std::enable_shared_from_this<Board> {
    std::int16_t PuzzleUpdateTimerID() const override { return timerId; }
    void UpdateGameData() override { ++updates; }
    void StartPuzzle()
    {
        // Stopping first keeps at most one puzzle timer running for the board.
        StopPuzzle();
        g_ptrActivePuzzle = shared_from_this();
        // Narrowed because the puzzle interface reports its id as a 16-bit value.
        timerId = static_cast<std::int16_t>(platform::SetTimer(kPuzzleUpdateIntervalMs, PuzzleUpdateTimerProc));
    }
    void StopPuzzle()
    {
        // Zero marks no running timer, so a second stop does nothing.
        if (timerId == 0)
            return;
        platform::KillTimer(timerId);
        timerId = 0;
        // With the reference cleared, a tick delivered later finds no board.
        g_ptrActivePuzzle.reset();
    }
    std::int16_t timerId = 0;
    int updates = 0;
};

// A play area keeps its id as text and never clears the active reference.
struct PlayArea final : PlayAreaTimerTarget {
    // Parsed on each call; it reads 0 until TurnOn stores a real id.
    std::int16_t GameUpdateTimerID() const override { return static_cast<std::int16_t>(std::stoi(timerIdText)); }
    void UpdateGameData() override { ++updates; }
    std::string timerIdText = "0";
    int updates = 0;
};

// Does what a play area does on turning on: starts a timer of its kind's interval and becomes the
// one active area, displacing any earlier one.
void TurnOn(const std::shared_ptr<PlayArea>& area, std::weak_ptr<PlayAreaTimerTarget>& active,
    void (*callback)(TimerId), std::int64_t intervalMs)
{
    area->timerIdText = std::to_string(platform::SetTimer(intervalMs, callback));
    active = area;
}

class GameTimersTest : public testing::Test {
protected:
    void SetUp() override
    {
        platform::SetTimers(&timers);
        ResetGameTimers();
    }
    void TearDown() override
    {
        platform::SetTimers(nullptr);
        ResetGameTimers();
    }
    void Advance(std::uint64_t ms) { timers.AdvanceMs(clock, ms); }

    platform::VirtualClock clock;
    // Declared after clock, so the clock it is built from already exists.
    platform::TimerService timers { clock };
};

TEST_F(GameTimersTest, AnimationWithOneFrameStartsNoTimer)
{
    auto object = std::make_shared<Animated>();
    // With one frame there is nothing to step, so no timer is started.
    StartAnimationTimer(object, 1, 100);
    EXPECT_EQ(object->timerId, 0);
    EXPECT_EQ(timers.LiveCount(), 0u);

    // A running animation is stopped when a single-frame one replaces it.
    StartAnimationTimer(object, 3, 100);
    ASSERT_NE(object->timerId, 0);
    StartAnimationTimer(object, 1, 100);
    EXPECT_EQ(object->timerId, 0);
    EXPECT_EQ(timers.LiveCount(), 0u);
    EXPECT_TRUE(g_cTimerObjects.Empty());
}

TEST_F(GameTimersTest, AnimationTimerStepsItsObjectAndIsReplacedNotDoubled)
{
    auto object = std::make_shared<Animated>();
    StartAnimationTimer(object, 4, 100);
    TimerId first = object->timerId;
    ASSERT_NE(first, 0);
    EXPECT_TRUE(g_cTimerObjects.Contains(TimerKey(first)));
    // At 100 ms the ticks fall at 100, 200 and 300, giving three steps.
    Advance(350);
    EXPECT_EQ(object->steps, 3);

    // The restart kills the first timer and re-keys the registry, leaving one entry and one live
    // timer.
    StartAnimationTimer(object, 2, 50);
    EXPECT_FALSE(timers.IsLive(first));
    EXPECT_EQ(timers.LiveCount(), 1u);
    EXPECT_EQ(g_cTimerObjects.Count(), 1u);
    EXPECT_EQ(g_cTimerObjects.Key(1), TimerKey(object->timerId));

    StopAnimationTimer(*object);
    EXPECT_EQ(object->timerId, 0);
    EXPECT_EQ(timers.LiveCount(), 0u);
    EXPECT_TRUE(g_cTimerObjects.Empty());
}

TEST_F(GameTimersTest, AnimationStepMayRestartItsOwnAnimation)
{
    // A non-looping animation that ends enters a new state from its last step.
    auto object = std::make_shared<Animated>();
    // On step 2 the object restarts its own animation from inside the tick that is being served.
    object->onStep = [&] {
        if (object->steps == 2)
            StartAnimationTimer(object, 3, 30);
    };
    StartAnimationTimer(object, 3, 100);
    Advance(260); // steps at 100 and 200, then 230 and 260 on the new timer
    EXPECT_EQ(object->steps, 4);
    // The old timer was killed during its own tick; only the new one remains.
    EXPECT_EQ(timers.LiveCount(), 1u);
    EXPECT_EQ(g_cTimerObjects.Count(), 1u);
    object->onStep = nullptr;
}

TEST_F(GameTimersTest, AnimationTickServesEveryObjectCarryingItsId)
{
    auto first = std::make_shared<Animated>();
    auto second = std::make_shared<Animated>();
    auto other = std::make_shared<Animated>();
    StartAnimationTimer(first, 2, 100);
    StartAnimationTimer(second, 2, 100);
    StartAnimationTimer(other, 2, 1000);
    // The walk compares the objects' own ids, not the registry keys, and does
    // not stop at the first match.
    platform::KillTimer(second->timerId);
    // Second's timer is gone and it now carries first's id, so one tick at 100 ms steps both.
    second->timerId = first->timerId;
    Advance(100);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 1);
    EXPECT_EQ(other->steps, 0);

    // An id that matches no object steps nothing and raises no error.
    AnimationTimerProc(9999); // an id nobody carries
    EXPECT_EQ(first->steps + second->steps + other->steps, 2);
}

TEST_F(GameTimersTest, DestroyedObjectIsNotTouchedAndItsTimerIsCleared)
{
    auto object = std::make_shared<Animated>();
    StartAnimationTimer(object, 2, 100);
    std::weak_ptr<Animated> watch = object;
    // The registry does not keep the object alive, as the expired watch shows.
    object.reset(); // destroyed without stopping its animation
    EXPECT_TRUE(watch.expired());
    // The tick finds the entry dead, removes it and kills its timer.
    Advance(100);
    EXPECT_TRUE(g_cTimerObjects.Empty());
    EXPECT_EQ(timers.LiveCount(), 0u);
}

TEST_F(GameTimersTest, RefusedTimerLeavesTheObjectWithoutOne)
{
    // Every id is used, so the next SetTimer is refused.
    for (int i = 0; i < platform::TimerService::kMaxTimerId; ++i)
        timers.SetTimer(1000, nullptr);
    auto object = std::make_shared<Animated>();
    StartAnimationTimer(object, 3, 100);
    EXPECT_EQ(object->timerId, 0);
    EXPECT_TRUE(g_cTimerObjects.Empty());
}

TEST_F(GameTimersTest, InactiveAppGatesFrameAndAnimationTicksButNotGameTicks)
{
    auto frames = std::make_shared<Frames>();
    g_ptrFrameDrawTarget = frames;
    platform::SetTimer(kFrameTimerIntervalMs, DrawTimerProc);
    auto object = std::make_shared<Animated>();
    StartAnimationTimer(object, 2, 100);
    auto board = std::make_shared<Board>();
    board->StartPuzzle();
    auto bobbler = std::make_shared<PlayArea>();
    TurnOn(bobbler, g_ptrActiveBob, BobUpdateTimerProc, kBobUpdateIntervalMs);

    // While inactive, game ticks still run on their own intervals: three puzzle and four bobbler
    // updates in 300 ms.
    g_bAppActive = false;
    Advance(300);
    EXPECT_EQ(frames->drawn, 0);
    EXPECT_EQ(object->steps, 0);
    EXPECT_EQ(board->updates, 3);
    EXPECT_EQ(bobbler->updates, 4);

    g_bAppActive = true;
    Advance(100);
    // Once active again, two frame ticks and one animation tick fall in the next 100 ms.
    EXPECT_EQ(frames->drawn, 2);
    EXPECT_EQ(object->steps, 1);

    g_ptrFrameDrawTarget.reset(); // no game logic layer: nothing to draw
    Advance(100);
    EXPECT_EQ(frames->drawn, 2);
}

TEST_F(GameTimersTest, OnlyTheMostRecentlyTurnedOnPlayAreaOfAKindIsServed)
{
    struct Kind {
        std::weak_ptr<PlayAreaTimerTarget>& active;
        void (*callback)(TimerId);
        std::int64_t intervalMs;
    };
    const Kind kinds[] = {
        { g_ptrActiveBob, BobUpdateTimerProc, kBobUpdateIntervalMs },
        { g_ptrActiveBkr, BkrUpdateTimerProc, kBkrUpdateIntervalMs },
        { g_ptrActiveShtr, ShtrUpdateTimerProc, kShtrUpdateIntervalMs },
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.intervalMs);
        auto older = std::make_shared<PlayArea>();
        auto newer = std::make_shared<PlayArea>();
        TurnOn(older, kind.active, kind.callback, kind.intervalMs);
        // Newer replaces older as the active area; older's timer still fires, but its id no longer
        // matches the active one, so only newer is updated, and just once per interval.
        TurnOn(newer, kind.active, kind.callback, kind.intervalMs);
        Advance(300);
        EXPECT_EQ(older->updates, 0);
        EXPECT_EQ(newer->updates, 300 / kind.intervalMs);
        // Clears the timers so the next kind starts with none running.
        timers.KillAllTimers();
    }
    // Each kind has its own active reference: a bobbler tick never serves a breaker.
    auto breaker = std::make_shared<PlayArea>();
    TurnOn(breaker, g_ptrActiveBkr, BkrUpdateTimerProc, kBkrUpdateIntervalMs);
    // Another kind's callback reads its own active reference, which does not hold the breaker, so
    // nothing is updated.
    BobUpdateTimerProc(breaker->GameUpdateTimerID());
    ShtrUpdateTimerProc(breaker->GameUpdateTimerID());
    EXPECT_EQ(breaker->updates, 0);
}

TEST_F(GameTimersTest, StalePuzzleTickIsIgnored)
{
    auto board = std::make_shared<Board>();
    board->StartPuzzle();
    TimerId stale = board->timerId;
    Advance(100);
    EXPECT_EQ(board->updates, 1);

    board->StopPuzzle();
    // After the stop there is no active board, so the tick is dropped.
    PuzzleUpdateTimerProc(stale); // delivered after the kill: no active board
    EXPECT_EQ(board->updates, 1);

    board->StartPuzzle(); // a new start: a new id
    ASSERT_NE(board->timerId, stale);
    // The active board now carries a new id, so the old one is refused.
    PuzzleUpdateTimerProc(stale);
    EXPECT_EQ(board->updates, 1);

    board.reset(); // destroyed while active: its tick finds nothing to touch
    Advance(100);
    // The active reference is weak, so destroying the board leaves it expired.
    EXPECT_TRUE(g_ptrActivePuzzle.expired());
}

} // namespace
} // namespace bc
