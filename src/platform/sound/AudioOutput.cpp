#include "platform/sound/AudioOutput.h"

#include "platform/sound/AudioMixer.h"

#include <SDL.h>

#include <cstdio>
#include <string_view>

namespace bc::platform {
namespace {

// 512 frames at 44.1 kHz is under 12 ms a buffer, so a sound starts well
// within 50 ms of the call that plays it.
constexpr int kBufferFrames = 512;

SDL_AudioDeviceID g_device = 0;

void FillAudio(void*, Uint8* stream, int length)
{
    AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream),
        length / static_cast<int>(sizeof(float) * kMixChannels));
}

bool IsRealDriver(const char* driver)
{
    if (!driver)
        return false;
    std::string_view name(driver);
    return name != "dummy" && name != "disk";
}

} // namespace

AudioOutput StartAudioOutput()
{
    if (g_device != 0)
        return AudioOutput::Device;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "[audio] no sound device (%s); the game runs silent\n", SDL_GetError());
        return AudioOutput::Silent;
    }
    if (!IsRealDriver(SDL_GetCurrentAudioDriver())) {
        std::fprintf(stderr, "[audio] no sound device (driver '%s'); the game runs silent\n",
            SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AudioOutput::Silent;
    }
    SDL_AudioSpec wanted {};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = FillAudio;
    SDL_AudioSpec obtained {};
    // No changes allowed: SDL converts to whatever the hardware wants, so the
    // callback always fills the mixer's own format.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        std::fprintf(stderr, "[audio] no sound device (%s); the game runs silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return AudioOutput::Silent;
    }
    g_device = device;
    AudioMixer::Instance().SetDrive(AudioMixer::Drive::Device);
    SDL_PauseAudioDevice(device, 0);
    return AudioOutput::Device;
}

void StopAudioOutput()
{
    if (g_device == 0)
        return;
    // Closing waits for a running callback, so the clock takes over from a still mixer.
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    AudioMixer::Instance().SetDrive(AudioMixer::Drive::GameClock);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput CurrentAudioOutput()
{
    return g_device != 0 ? AudioOutput::Device : AudioOutput::Silent;
}

} // namespace bc::platform
