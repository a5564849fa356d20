#pragma once

#include <cstdint>

// The system's warning beep: a short tone through the sound output, or
// nothing audible where there is no sound device. A beep that comes while the
// last one still sounds starts it again rather than adding a second tone, so
// a beep on every tick of a game stays one steady tone.
namespace bc::platform {

void SystemBeep();

// How many beeps there were since the count was last cleared (for tests and the harness).
std::uint64_t SystemBeepCount();
void ClearSystemBeepCount();

} // namespace bc::platform
