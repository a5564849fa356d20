#pragma once

#include <cstddef>

namespace bc::platform {

// The system beep: a short tone through the game's sound output (silent when
// there is no sound device). Each beep starts the tone again.
void SystemBeep();
// Beeps since the process started (for tests and the headless harness).
std::size_t BeepCount();

} // namespace bc::platform
