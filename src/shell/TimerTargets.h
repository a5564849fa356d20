#pragma once

#include <cstdint>

// What the game's timer callbacks need of the objects they serve. The game
// object, the game logic layer, the puzzle board and the play areas implement
// these; the timer kinds know their owners only through them.
namespace bc {

// An object whose animation runs on its own timer.
class AnimationTimerTarget {
public:
    // The id of the running animation timer, 0 when none.
    virtual std::int32_t TimerID() const = 0;
    virtual void SetTimerID(std::int32_t id) = 0;
    // One animation step; called on each tick of the object's timer.
    virtual void UpdateAnimationState() = 0;

protected:
    ~AnimationTimerTarget() = default;
};

// The owner of the frame timer: draws one whole frame.
class FrameDrawTarget {
public:
    virtual void draw() = 0;

protected:
    ~FrameDrawTarget() = default;
};

// The puzzle board that owns the running puzzle update timer.
class PuzzleTimerTarget {
public:
    // The id of its running update timer, 0 when stopped.
    virtual std::int16_t PuzzleUpdateTimerID() const = 0;
    virtual void UpdateGameData() = 0;

protected:
    ~PuzzleTimerTarget() = default;
};

// A play area (shooter, bobbler, breaker) that owns a running update timer.
class PlayAreaTimerTarget {
public:
    // The number kept in its timer id text, 0 when stopped.
    virtual std::int16_t GameUpdateTimerID() const = 0;
    virtual void UpdateGameData() = 0;

protected:
    ~PlayAreaTimerTarget() = default;
};

} // namespace bc
