#pragma once

namespace bc::platform {

enum class AudioOutput {
    Silent, // no device: the game runs silent, positions advance with the game clock
    Device, // a sound device plays the mix
};

// Opens the sound device when the machine has a real one (SDL's dummy and
// disk drivers do not count); otherwise the output stays silent. Never fails.
// Until it is called the output is silent, which is what tests and the
// headless harness want.
AudioOutput StartAudioOutput();
// Closes the device, if open; the output is silent again.
void StopAudioOutput();
AudioOutput CurrentAudioOutput();

} // namespace bc::platform
