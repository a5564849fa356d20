#include "platform/SystemBeep.h"

#include "platform/AudioMixer.h"
#include "platform/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bc::platform {
namespace {

constexpr double kBeepHz = 880.0;
constexpr double kBeepSeconds = 0.15;
constexpr double kFadeSeconds = 0.01;
constexpr double kBeepLevel = 0.3;

std::shared_ptr<const SoundPcm> MakeTone()
{
    auto pcm = std::make_shared<SoundPcm>();
    const int frames = static_cast<int>(kBeepSeconds * kMixRate);
    const int fade = static_cast<int>(kFadeSeconds * kMixRate);
    pcm->samples.reserve(static_cast<std::size_t>(frames) * kMixChannels);
    for (int i = 0; i < frames; ++i) {
        // Fading in and out keeps the tone from clicking.
        const double envelope = std::min({ 1.0, double(i) / fade, double(frames - 1 - i) / fade });
        const double value = kBeepLevel * envelope * std::sin(2.0 * std::numbers::pi * kBeepHz * i / kMixRate);
        const auto sample = static_cast<std::int16_t>(std::lround(value * 32767.0));
        for (int channel = 0; channel < kMixChannels; ++channel)
            pcm->samples.push_back(sample);
    }
    return pcm;
}

struct BeepVoice {
    BeepVoice()
    {
        voice.pcm = MakeTone();
        AudioMixer::Instance().Register(&voice);
    }
    // The mixer outlives every voice, so unregistering at exit is safe.
    ~BeepVoice() { AudioMixer::Instance().Unregister(&voice); }

    MixerVoice voice;
    std::size_t count = 0;
};

BeepVoice& Beep()
{
    static BeepVoice beep;
    return beep;
}

} // namespace

void SystemBeep()
{
    BeepVoice& beep = Beep();
    ++beep.count;
    // Without a device nothing is heard, and a tone left in the mix would
    // sound later in whatever mixes next.
    if (CurrentAudioOutput() == AudioOutput::Silent)
        return;
    auto lock = AudioMixer::Instance().Lock();
    beep.voice.position = 0.0;
    beep.voice.running = true;
    beep.voice.completed = false;
}

std::size_t BeepCount()
{
    return Beep().count;
}

} // namespace bc::platform
