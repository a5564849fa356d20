/*
 * Implements MediaPlayer on one MixerVoice per player, registered with the process mixer for the
 * player's lifetime. Each call that reads or changes the voice takes the mixer lock, so when the
 * game clock drives, the voice has first moved by the time that passed. Volume and balance are
 * also kept in the player, so both gains can be recomputed when either changes. ResolveMediaFile
 * maps a path the game names to a real file.
 */
#include "platform/sound/MediaPlayer.h"

#include "platform/files/GameFolder.h"
#include "platform/sound/AudioMixer.h"
#include "platform/sound/SoundCache.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace bc::platform {

namespace {

constexpr double kMinRate = 0.1;
constexpr double kMaxRate = 100.0;

} // namespace

// The voice lives on the heap, so the address the mixer keeps stays fixed for the player's life.
MediaPlayer::MediaPlayer() : m_voice(std::make_unique<MixerVoice>())
{
    AudioMixer::Instance().Register(m_voice.get());
}

MediaPlayer::~MediaPlayer()
{
    AudioMixer::Instance().Unregister(m_voice.get());
}

std::optional<std::string> MediaPlayer::Load(const std::filesystem::path& realPath)
{
    // Decoding happens before the lock is taken, so the mixer is not held up while a file decodes.
    DecodedSound decoded = LoadSound(realPath);
    {
        auto lock = AudioMixer::Instance().Lock();
        // The old sound leaves the voice under the lock and is released after it.
        std::swap(m_voice->pcm, decoded.pcm);
        m_voice->position = 0.0;
        m_voice->running = false;
        m_voice->completed = false;
    }
    // After the swap the voice holds the new sound; with none, the decoder's message is returned.
    if (!m_voice->pcm)
        return std::move(decoded.error);
    return std::nullopt;
}

void MediaPlayer::Play()
{
    auto lock = AudioMixer::Instance().Lock();
    m_voice->position = 0.0;
    m_voice->running = m_voice->FrameCount() > 0;
    // An empty sound ends as soon as it starts.
    m_voice->completed = !m_voice->running;
}

void MediaPlayer::Pause()
{
    auto lock = AudioMixer::Instance().Lock();
    // Position and completed are left as they are.
    m_voice->running = false;
}

void MediaPlayer::Stop()
{
    auto lock = AudioMixer::Instance().Lock();
    m_voice->running = false;
    m_voice->completed = false;
    m_voice->position = 0.0;
}

bool MediaPlayer::IsCompleted() const
{
    // Even this const query takes the lock, so when the clock drives it first advances every
    // voice.
    auto lock = AudioMixer::Instance().Lock();
    return m_voice->completed;
}

bool MediaPlayer::IsRunning() const
{
    auto lock = AudioMixer::Instance().Lock();
    return m_voice->running;
}

double MediaPlayer::Duration() const
{
    auto lock = AudioMixer::Instance().Lock();
    // Worked example: 88200 frames at kMixRate 44100 read as 2.0 seconds.
    return static_cast<double>(m_voice->FrameCount()) / kMixRate;
}

double MediaPlayer::Position() const
{
    auto lock = AudioMixer::Instance().Lock();
    return m_voice->position / kMixRate;
}

void MediaPlayer::SetPosition(double seconds)
{
    auto lock = AudioMixer::Instance().Lock();
    double end = static_cast<double>(m_voice->FrameCount());
    // NaN becomes 0, and infinities clamp to 0 or the end. Worked example: 1.5 seconds is 66150
    // frames.
    double frames = std::isnan(seconds) ? 0.0 : seconds * kMixRate;
    m_voice->position = std::clamp(frames, 0.0, end);
}

double MediaPlayer::Rate() const
{
    auto lock = AudioMixer::Instance().Lock();
    return m_voice->rate;
}

void MediaPlayer::SetRate(double rate)
{
    auto lock = AudioMixer::Instance().Lock();
    // NaN fails rate > 0.0 and so becomes kMinRate. Worked examples: 0.05 becomes 0.1, and 250
    // becomes 100.
    m_voice->rate = rate > 0.0 ? std::min(std::max(rate, kMinRate), kMaxRate) : kMinRate;
}

std::int32_t MediaPlayer::Volume() const
{
    return m_volume;
}

void MediaPlayer::SetVolume(std::int32_t volume)
{
    // The clamped value is stored outside the lock; Volume and Balance read it without taking the
    // lock.
    m_volume = std::clamp(volume, -10000, 0);
    auto lock = AudioMixer::Instance().Lock();
    SetVoiceGains(*m_voice, m_volume, m_balance);
}

std::int32_t MediaPlayer::Balance() const
{
    return m_balance;
}

void MediaPlayer::SetBalance(std::int32_t balance)
{
    m_balance = std::clamp(balance, -10000, 10000);
    auto lock = AudioMixer::Instance().Lock();
    SetVoiceGains(*m_voice, m_volume, m_balance);
}

std::optional<std::filesystem::path> ResolveMediaFile(std::string_view path)
{
    if (auto resolved = ResolveExisting(path))
        return resolved;
    // Outside a game (tools and tests without a game folder) a real absolute path will do.
    if (!GameFolderPath().empty())
        return std::nullopt;
    std::filesystem::path real(path);
    // Any ".." component is refused, whatever it would resolve to.
    if (!real.is_absolute() || std::any_of(real.begin(), real.end(), [](const std::filesystem::path& part) { return part == ".."; }))
        return std::nullopt;
    std::error_code error;
    // The error_code overload makes a missing or unreadable path return false instead of throwing.
    if (!std::filesystem::is_regular_file(real, error))
        return std::nullopt;
    return real;
}

} // namespace bc::platform
