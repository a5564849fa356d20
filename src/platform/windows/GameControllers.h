#pragma once

#include "platform/windows/PointerDriver.h"

namespace bc::platform {

// A window that takes game controllers' input while it has the focus.
class PadReceiver {
public:
    virtual void OnPadAxis(PadAxis axis, int value) = 0;
    virtual void OnPadButton(PadButton button, bool down) = 0;
    virtual bool HasFocus() const = 0;
    virtual bool IsShown() const = 0;

protected:
    ~PadReceiver() = default;
};

// Game controllers, plugged in at any time, read on the main thread each time
// the main loop wakes. Their events stay off: with them SDL's event wait turns
// into polling every millisecond. While a controller is connected the loop
// wakes at least every kControllerPollMs (the game's frame timer does anyway);
// without one, every kHotplugPollMs to notice one plugged in. Every
// controller's left stick, d-pad, A and B go, combined, to the receiver that
// has the focus (else the last one shown, else the last one added).
inline constexpr int kControllerPollMs = 50;
inline constexpr int kHotplugPollMs = 250;

// The first receiver starts the controller subsystem; the last one gone stops it.
void AddPadReceiver(PadReceiver* receiver);
void RemovePadReceiver(PadReceiver* receiver);
// How many controllers are open (for tests).
int OpenControllerCount();

} // namespace bc::platform
