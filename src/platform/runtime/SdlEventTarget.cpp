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

} // namespace bc::platform
