#pragma once

#include "platform/runtime/TimerService.h"
#include "shell/KeyedCollection.h"
#include "shell/TimerTargets.h"

#include <cstdint>
#include <memory>

// The game's timer kinds: the frame timer, one animation timer per animating
// object, and the update timers of the puzzle board and the play areas. A
// tick carries only its timer id; the callbacks below find the owner again.
//
// Owners are held weakly: a tick never keeps an object alive, and a tick that
// arrives after its owner was destroyed touches nothing.
namespace bc {

using platform::TimerId;

inline constexpr std::int64_t kFrameTimerIntervalMs = 50;
inline constexpr std::int64_t kPuzzleUpdateIntervalMs = 100;
inline constexpr std::int64_t kBobUpdateIntervalMs = 75;
inline constexpr std::int64_t kBkrUpdateIntervalMs = 50;
inline constexpr std::int64_t kShtrUpdateIntervalMs = 60;
inline constexpr std::int64_t kShtrHardUpdateIntervalMs = 50;

// True while the game is the active application. Frame and animation ticks do
// nothing while it is false; the puzzle and play-area games keep advancing.
extern bool g_bAppActive;

// The animation timer registry: timer id as decimal text to the object that
// the timer animates, in the order the timers started.
extern KeyedCollection<std::weak_ptr<AnimationTimerTarget>> g_cTimerObjects;

// Draws on each frame tick (the game logic layer, while it exists).
extern std::weak_ptr<FrameDrawTarget> g_ptrFrameDrawTarget;

// The owner of the running update timer of each game kind; the last one
// started wins.
extern std::weak_ptr<PuzzleTimerTarget> g_ptrActivePuzzle;
extern std::weak_ptr<PlayAreaTimerTarget> g_ptrActiveBob;
extern std::weak_ptr<PlayAreaTimerTarget> g_ptrActiveBkr;
extern std::weak_ptr<PlayAreaTimerTarget> g_ptrActiveShtr;

// The decimal text of an id, the registry's key.
std::string TimerKey(TimerId id);

// Timer callbacks, one per kind.
void DrawTimerProc(TimerId id);
void AnimationTimerProc(TimerId id);
void PuzzleUpdateTimerProc(TimerId id);
void BobUpdateTimerProc(TimerId id);
void BkrUpdateTimerProc(TimerId id);
void ShtrUpdateTimerProc(TimerId id);

// Starts the object's animation timer for a new animation: its running timer
// is stopped first; with fewer than 2 frames no timer starts and TimerID stays
// 0. When the system refuses a timer the object is left as if none ran.
void StartAnimationTimer(const std::shared_ptr<AnimationTimerTarget>& object, int frameCount, std::int64_t intervalMs);
// Kills the object's animation timer, drops its registry entry and sets TimerID to 0.
void StopAnimationTimer(AnimationTimerTarget& object);

// Back to the state before start-up (for tests): empty registry, no owners,
// application active. Kills no timer.
void ResetGameTimers();

} // namespace bc
