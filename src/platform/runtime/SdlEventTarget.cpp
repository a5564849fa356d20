/*
 * Keeps two process-wide lists of raw, unowned pointers, event targets and poll sources, each
 * listed once in the order added. DispatchSdlEvent offers an event to every target and
 * PollSdlSources polls every source; both walk a copy, so handlers may add or remove entries, and
 * entries added meanwhile wait for the next call.
 */
#include "platform/runtime/SdlEventTarget.h"

#include <algorithm>
#include <vector>

namespace bc::platform {
namespace {

std::vector<SdlEventTarget*>& Targets()
{
    static std::vector<SdlEventTarget*> targets;
    return targets;
}

bool IsRegistered(SdlEventTarget* target)
{
    return std::find(Targets().begin(), Targets().end(), target) != Targets().end();
}

} // namespace

void AddSdlEventTarget(SdlEventTarget* target)
{
    if (!IsRegistered(target))
        Targets().push_back(target);
}

void RemoveSdlEventTarget(SdlEventTarget* target)
{
    std::erase(Targets(), target);
}

bool DispatchSdlEvent(const SDL_Event& event)
{
    // A handler may close a window, which removes its target: walk a copy and
    // skip whatever left the list meanwhile.
    const std::vector<SdlEventTarget*> targets = Targets();
    bool handled = false;
    for (SdlEventTarget* target : targets)
        if (IsRegistered(target))
            handled = target->HandleSdlEvent(event) || handled;
    return handled;
}

namespace {

std::vector<SdlPollSource*>& PollSources()
{
    static std::vector<SdlPollSource*> sources;
    return sources;
}

} // namespace

void AddSdlPollSource(SdlPollSource* source)
{
    if (std::find(PollSources().begin(), PollSources().end(), source) == PollSources().end())
        PollSources().push_back(source);
}

void RemoveSdlPollSource(SdlPollSource* source)
{
    std::erase(PollSources(), source);
}

bool HaveSdlPollSources()
{
    return !PollSources().empty();
}

// Leaves acted to the sources and returns the smallest non-negative sleep any source allows, or -1
// when none asks: 50 and 20 give 20.
int PollSdlSources(bool& acted)
{
    const std::vector<SdlPollSource*> sources = PollSources();
    int sleepMs = -1;
    for (SdlPollSource* source : sources) {
        if (std::find(PollSources().begin(), PollSources().end(), source) == PollSources().end())
            continue;
        const int allowed = source->PollDevices(acted);
        if (allowed >= 0)
            sleepMs = sleepMs < 0 ? allowed : std::min(sleepMs, allowed);
    }
    return sleepMs;
}

} // namespace bc::platform
