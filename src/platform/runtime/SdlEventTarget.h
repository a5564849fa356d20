#pragma once

#include <SDL.h>

namespace bc::platform {

// Platform code that takes SDL events from the main loop (windows). Targets
// register while they exist; the loop offers every event to each of them.
class SdlEventTarget {
public:
    // True when the target acted on the event.
    virtual bool HandleSdlEvent(const SDL_Event& event) = 0;

protected:
    ~SdlEventTarget() = default;
};

void AddSdlEventTarget(SdlEventTarget* target);
void RemoveSdlEventTarget(SdlEventTarget* target);
// Offers the event to every registered target; true when one acted on it.
// A target removed by an earlier handler is not called.
bool DispatchSdlEvent(const SDL_Event& event);

} // namespace bc::platform
