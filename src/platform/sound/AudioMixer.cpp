/*
 * Mixes the registered voices into interleaved stereo floats and moves their positions along in
 * one of two ways: as Mix runs, or, when the game clock drives, by the time that passed before
 * each Lock. Both ways mark a voice through Complete once its position reaches its frame count, so
 * players read the same state whichever drives. Lock, Register, Unregister and SetDrive advance by
 * the clock first when it drives; Mix takes the mutex itself and never advances by the clock.
 */
#include "platform/sound/AudioMixer.h"

#include "platform/runtime/Clock.h"

#include <algorithm>
#include <cmath>

namespace bc::platform {
namespace {

float DecibelGain(std::int32_t hundredthsOfDecibel)
{
    // Worked example: -600 is -6 dB, giving 10^(-0.3), about 0.501; 0 gives 1; -10000 gives 10^-5.
    return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

void Complete(MixerVoice& voice)
{
    // The position is parked at the end, so Position reads the full duration and later mixes or
    // clock steps find nothing left.
    voice.position = static_cast<double>(voice.FrameCount());
    voice.running = false;
    voice.completed = true;
}

// Adds the voice into the output, stepping through its frames at its rate
// with linear interpolation between neighbouring frames.
void MixVoice(MixerVoice& voice, float* out, int frameCount)
{
    // A voice without pcm has zero frames, so the first check below completes it before samples is
    // read.
    const std::int16_t* samples = voice.pcm ? voice.pcm->samples.data() : nullptr;
    const std::size_t frames = voice.FrameCount();
    const double last = static_cast<double>(frames);
    // Dividing by 32768 maps full-scale 16-bit samples to about -1..1 before the gain applies.
    const float left = voice.gainLeft / 32768.0f;
    const float right = voice.gainRight / 32768.0f;
    double position = voice.position;
    for (int i = 0; i < frameCount; ++i) {
        // The negated less-than also treats a NaN position as past the end.
        if (!(position < last)) {
            Complete(voice);
            return;
        }
        auto index = static_cast<std::size_t>(position);
        auto fraction = static_cast<float>(position - static_cast<double>(index));
        // The last frame has no neighbour, so it interpolates with itself.
        std::size_t next = index + 1 < frames ? index + 1 : index;
        const std::int16_t* a = samples + index * kMixChannels;
        const std::int16_t* b = samples + next * kMixChannels;
        // Worked example: position 2.25 gives index 2 and fraction 0.25, so the output is a plus a
        // quarter of (b - a).
        out[2 * i] += left * (a[0] + fraction * static_cast<float>(b[0] - a[0]));
        out[2 * i + 1] += right * (a[1] + fraction * static_cast<float>(b[1] - a[1]));
        position += voice.rate;
    }
    voice.position = position;
    // A voice that reaches its end on the last output frame completes now rather than on the next
    // mix.
    if (!(position < last))
        Complete(voice);
}

} // namespace

AudioMixer& AudioMixer::Instance()
{
    static AudioMixer* mixer = new AudioMixer;
    return *mixer;
}

std::unique_lock<std::mutex> AudioMixer::Lock()
{
    std::unique_lock lock(m_mutex);
    // The advance happens before the lock is returned, so every read under it already sees the
    // time that passed.
    if (m_drive == Drive::GameClock)
        AdvanceByClockLocked();
    return lock;
}

void AudioMixer::AdvanceByClockLocked()
{
    const Clock& clock = GameClock();
    std::uint64_t now = clock.NowMs();
    // A clock that was swapped or set back is followed from where it stands.
    if (&clock != m_lastClock || now < m_lastMs) {
        m_lastClock = &clock;
        m_lastMs = now;
        return;
    }
    // Worked example: with kMixRate at 44100, 20 ms gives 882 frames, and a voice at rate 2 moves
    // 1764 frames.
    double frames = static_cast<double>(now - m_lastMs) * kMixRate / 1000.0;
    m_lastMs = now;
    // A clock that has not moved since the last lock leaves every position as it is.
    if (frames <= 0)
        return;
    for (MixerVoice* voice : m_voices) {
        if (!voice->running)
            continue;
        // Only positions move here; nothing is mixed, so without a device voices keep time
        // silently.
        voice->position += frames * voice->rate;
        if (!(voice->position < static_cast<double>(voice->FrameCount())))
            Complete(*voice);
    }
}

void AudioMixer::Register(MixerVoice* voice)
{
    auto lock = Lock();
    m_voices.push_back(voice);
}

void AudioMixer::Unregister(MixerVoice* voice)
{
    auto lock = Lock();
    // Removes every copy of the pointer; the voice itself stays owned by its player.
    std::erase(m_voices, voice);
}

void AudioMixer::Mix(float* out, int frameCount)
{
    std::lock_guard lock(m_mutex);
    MixLocked(out, frameCount);
}

void AudioMixer::MixLocked(float* out, int frameCount)
{
    // The buffer is zeroed first because each voice adds into it.
    std::fill(out, out + 2 * frameCount, 0.0f);
    for (MixerVoice* voice : m_voices) {
        if (voice->running)
            MixVoice(*voice, out, frameCount);
    }
    // Voices sum, so the total can exceed full scale and is clamped to -1..1.
    for (int i = 0; i < 2 * frameCount; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::SetDrive(Drive drive)
{
    auto lock = Lock();
    m_drive = drive;
    // The clock starts counting from now, not from the last lock before the device.
    m_lastClock = nullptr;
}

AudioMixer::Drive AudioMixer::CurrentDrive()
{
    std::lock_guard lock(m_mutex);
    return m_drive;
}

void SetVoiceGains(MixerVoice& voice, std::int32_t volume, std::int32_t balance)
{
    float gain = DecibelGain(volume);
    // Worked example: balance 600 leaves the right side at the volume gain and scales the left by
    // about 0.501.
    voice.gainLeft = gain * (balance > 0 ? DecibelGain(-balance) : 1.0f);
    voice.gainRight = gain * (balance < 0 ? DecibelGain(balance) : 1.0f);
}

} // namespace bc::platform
