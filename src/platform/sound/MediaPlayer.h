#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace bc::platform {

struct MixerVoice;

// Plays one sound file at a time; any number of players sound together
// through the one output (AudioOutput.h). Every call comes from the game
// thread and returns at once. Without a sound device the player still keeps
// time: positions and completion advance with the game clock.
//
// Times are seconds; volume and balance are hundredths of a decibel.
class MediaPlayer {
public:
    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Decodes the file (or takes it from the cache of decoded sounds) and
    // replaces the loaded sound; the player is stopped at position 0 and keeps
    // its rate, volume and balance. On failure it holds no sound (it plays
    // as an empty sound that ends at once) and the result says why.
    std::optional<std::string> Load(const std::filesystem::path& realPath);

    // Plays from position 0.
    void Play();
    // Holds the position; Play starts again from 0.
    void Pause();
    // Position 0, no longer completed.
    void Stop();
    // True from the moment playback reaches the end until Play or Stop.
    bool IsCompleted() const;
    bool IsRunning() const;

    double Duration() const;
    double Position() const;
    // Clamped to 0 .. Duration().
    void SetPosition(double seconds);

    double Rate() const;
    // A factor of normal speed; 0 or less (or not a number) becomes 0.1, and
    // more than 100 becomes 100.
    void SetRate(double rate);

    std::int32_t Volume() const;
    // Clamped to -10000 (silent) .. 0 (full).
    void SetVolume(std::int32_t volume);
    std::int32_t Balance() const;
    // Clamped to -10000 (left only) .. 10000 (right only).
    void SetBalance(std::int32_t balance);

private:
    std::unique_ptr<MixerVoice> m_voice;
    std::int32_t m_volume = 0;
    std::int32_t m_balance = 0;
};

// The real file behind a path the game names: a game-folder path (any case,
// backslashes) as the game folder resolves it, or else an absolute real path
// of an existing file that does not climb with "..". Nothing when neither.
std::optional<std::filesystem::path> ResolveMediaFile(std::string_view path);

} // namespace bc::platform
