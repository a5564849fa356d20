#include "platform/sound/SystemBeep.h"

#include "platform/sound/AudioMixer.h"
#include "platform/sound/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace bc::platform {
namespace {

constexpr double kToneHz = 880.0;
constexpr double kToneSeconds = 0.08;
constexpr double kAmplitude = 6000.0;
// Fades at both ends keep the tone from clicking.
constexpr double kFadeSeconds = 0.005;

std::uint64_t g_nBeeps = 0;

std::shared_ptr<const SoundPcm> MakeTone()
{
    auto pcm = std::make_shared<SoundPcm>();
    const int frames = static_cast<int>(kToneSeconds * kMixRate);
    const int fadeFrames = static_cast<int>(kFadeSeconds * kMixRate);
    pcm->samples.reserve(static_cast<std::size_t>(frames) * kMixChannels);
    for (int i = 0; i < frames; ++i) {
        const int edge = std::min(i, frames - 1 - i);
        const double fade = edge < fadeFrames ? static_cast<double>(edge) / fadeFrames : 1.0;
        const double value = std::sin(2.0 * std::numbers::pi * kToneHz * i / kMixRate) * kAmplitude * fade;
        const auto sample = static_cast<std::int16_t>(std::lround(value));
        for (int channel = 0; channel < kMixChannels; ++channel)
            pcm->samples.push_back(sample);
    }
    return pcm;
}

// The beep's own voice, made on the first beep. Like the mixer it is never
// destroyed, so the sound device never mixes a voice that is gone.
MixerVoice& BeepVoice()
{
    static MixerVoice* voice = [] {
        auto* made = new MixerVoice();
        made->pcm = MakeTone();
        AudioMixer::Instance().Register(made);
        return made;
    }();
    return *voice;
}

} // namespace

void SystemBeep()
{
    ++g_nBeeps;
    // Without a device nothing is heard, and a tone left in the mix would
    // sound later in whatever mixes next.
    if (CurrentAudioOutput() == AudioOutput::Silent)
        return;
    MixerVoice& voice = BeepVoice();
    auto lock = AudioMixer::Instance().Lock();
    voice.position = 0.0;
    voice.running = true;
    voice.completed = false;
}

std::uint64_t SystemBeepCount()
{
    return g_nBeeps;
}

void ClearSystemBeepCount()
{
    g_nBeeps = 0;
}

} // namespace bc::platform
