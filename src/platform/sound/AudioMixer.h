#pragma once

#include "platform/sound/SoundDecoder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace bc::platform {

class Clock;

// One sound as the mixer plays it. Owned by its MediaPlayer; every field is
// read and written only under the mixer's lock.
struct MixerVoice {
    std::shared_ptr<const SoundPcm> pcm;
    double position = 0.0; // in frames of pcm
    double rate = 1.0;     // frames of pcm per frame of output
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    bool running = false;
    bool completed = false; // played to its end; cleared only by play and stop

    std::size_t FrameCount() const { return pcm ? pcm->FrameCount() : 0; }
};

// Mixes every registered voice into one stereo output. Who moves the voices
// along depends on the output: the sound device's callback as it mixes, or,
// when there is no device, the game clock, by the time that passed whenever
// the game next locks the mixer. Either way positions and completion are the
// mixer's own bookkeeping and read the same.
class AudioMixer {
public:
    enum class Drive { GameClock, Device };

    // The one mixer of the process; it is never destroyed, so a player that
    // outlives main() can still unregister.
    static AudioMixer& Instance();

    // The lock that the game holds while it reads or changes a voice. With the
    // game clock driving, voices first move along by the time since the last lock.
    std::unique_lock<std::mutex> Lock();

    // Registration takes the lock itself.
    void Register(MixerVoice* voice);
    void Unregister(MixerVoice* voice);

    // Overwrites `frameCount` interleaved stereo frames with the mix of the
    // running voices and moves them along. Takes the lock; never allocates.
    void Mix(float* out, int frameCount);

    // Switches who moves the voices along; positions carry over.
    void SetDrive(Drive drive);
    Drive CurrentDrive();

private:
    AudioMixer() = default;
    void AdvanceByClockLocked();
    void MixLocked(float* out, int frameCount);

    std::mutex m_mutex;
    std::vector<MixerVoice*> m_voices;
    Drive m_drive = Drive::GameClock;
    const Clock* m_lastClock = nullptr;
    std::uint64_t m_lastMs = 0;
};

// Gains of a volume and a balance in hundredths of a decibel (already clamped):
// the volume scales both sides, the balance attenuates the side opposite to it.
void SetVoiceGains(MixerVoice& voice, std::int32_t volume, std::int32_t balance);

} // namespace bc::platform
