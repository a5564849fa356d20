#include "shell/GameTimers.h"

#include <string>
#include <vector>

namespace bc {

bool g_bAppActive = true;
KeyedCollection<std::weak_ptr<AnimationTimerTarget>> g_cTimerObjects;
std::weak_ptr<FrameDrawTarget> g_ptrFrameDrawTarget;
std::weak_ptr<PuzzleTimerTarget> g_ptrActivePuzzle;
std::weak_ptr<PlayAreaTimerTarget> g_ptrActiveBob;
std::weak_ptr<PlayAreaTimerTarget> g_ptrActiveBkr;
std::weak_ptr<PlayAreaTimerTarget> g_ptrActiveShtr;

namespace {

// An object destroyed without stopping its animation leaves an expired entry
// and a timer that still ticks; the first such tick clears both.
void DropDeadAnimationTimer(TimerId id)
{
    const std::string key = TimerKey(id);
    const std::weak_ptr<AnimationTimerTarget>* entry = g_cTimerObjects.Find(key);
    if (entry && entry->expired()) {
        g_cTimerObjects.Remove(key);
        platform::KillTimer(id);
    }
}

void ServePlayArea(const std::weak_ptr<PlayAreaTimerTarget>& active, TimerId id)
{
    if (auto playArea = active.lock(); playArea && playArea->GameUpdateTimerID() == id)
        playArea->UpdateGameData();
}

} // namespace

std::string TimerKey(TimerId id)
{
    return std::to_string(id);
}

void DrawTimerProc(TimerId)
{
    if (!g_bAppActive)
        return;
    if (auto target = g_ptrFrameDrawTarget.lock())
        target->draw();
}

void AnimationTimerProc(TimerId id)
{
    DropDeadAnimationTimer(id);
    if (!g_bAppActive)
        return;
    // Every object that carries the id is served, not only the first. A step
    // may start or stop animations, so the walk goes over a copy; an object
    // stopped meanwhile no longer carries the id and is passed over.
    const std::vector<std::weak_ptr<AnimationTimerTarget>> objects = g_cTimerObjects.Snapshot();
    for (const auto& entry : objects)
        if (auto object = entry.lock(); object && object->TimerID() == id)
            object->UpdateAnimationState();
}

void PuzzleUpdateTimerProc(TimerId id)
{
    if (auto puzzle = g_ptrActivePuzzle.lock(); puzzle && puzzle->PuzzleUpdateTimerID() == id)
        puzzle->UpdateGameData();
}

void BobUpdateTimerProc(TimerId id)
{
    ServePlayArea(g_ptrActiveBob, id);
}

void BkrUpdateTimerProc(TimerId id)
{
    ServePlayArea(g_ptrActiveBkr, id);
}

void ShtrUpdateTimerProc(TimerId id)
{
    ServePlayArea(g_ptrActiveShtr, id);
}

void StartAnimationTimer(const std::shared_ptr<AnimationTimerTarget>& object, int frameCount, std::int64_t intervalMs)
{
    if (!object)
        return;
    StopAnimationTimer(*object);
    if (frameCount < 2)
        return;
    TimerId id = platform::SetTimer(intervalMs, AnimationTimerProc);
    if (id == 0)
        return;
    object->SetTimerID(id);
    const std::string key = TimerKey(id);
    // The id is new to the service, so an entry still under it is stale.
    g_cTimerObjects.Remove(key);
    g_cTimerObjects.Add(object, key);
}

void StopAnimationTimer(AnimationTimerTarget& object)
{
    TimerId id = object.TimerID();
    if (id == 0)
        return;
    platform::KillTimer(id);
    g_cTimerObjects.Remove(TimerKey(id));
    object.SetTimerID(0);
}

void ResetGameTimers()
{
    g_bAppActive = true;
    g_cTimerObjects.Clear();
    g_ptrFrameDrawTarget.reset();
    g_ptrActivePuzzle.reset();
    g_ptrActiveBob.reset();
    g_ptrActiveBkr.reset();
    g_ptrActiveShtr.reset();
}

} // namespace bc
