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

// Platform code that reads devices the loop cannot wait for (game
// controllers): polled every time the loop wakes, before it sleeps again.
class SdlPollSource {
public:
    // Reads the devices and acts on what changed (acted set then). Returns the
    // longest the loop may sleep before the next poll, or -1 for as long as it likes.
    virtual int PollDevices(bool& acted) = 0;

protected:
    ~SdlPollSource() = default;
};

void AddSdlPollSource(SdlPollSource* source);
void RemoveSdlPollSource(SdlPollSource* source);
bool HaveSdlPollSources();
// Polls every registered source; the shortest sleep any of them allows, or -1.
int PollSdlSources(bool& acted);

} // namespace bc::platform
