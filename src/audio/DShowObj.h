#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace bc {

namespace platform {
class MediaPlayer;
}

// The media player of a game object, a global sound or the music: one sound
// file at a time. Until Initialize it has no player, and every call does
// nothing (getters give 0). Positions and durations are seconds, the rate a
// factor of normal speed, volume and balance hundredths of a decibel.
class DShowObj {
public:
    DShowObj();
    ~DShowObj();
    DShowObj(const DShowObj&) = delete;
    DShowObj& operator=(const DShowObj&) = delete;

    // Stops and drops the player and forgets the loaded file. Never reports.
    void Remove();
    // Loads the file (a game path, or a real path) into a new player at rate
    // 1.0, unless it is the file already loaded (letter case aside). A file
    // that cannot be played shows its error in a message box; the path is
    // kept all the same, so asking for it again does not try again.
    void Initialize(std::string_view fileName);
    // Plays from the beginning.
    void Play();
    void Pause();
    // Stops at position 0.
    void StopSound();
    // Moves the position by amount seconds, within 0 .. duration.
    void SeekSound(double amount);
    // True unless the sound has played to its end; a stopped or paused sound
    // is still playing. Never blocks: every caller polls, and a wait could not
    // let game time pass, so the timeout is not waited for.
    bool StillPlaying(std::int32_t msTimeout);
    double GetRate();
    // 0 or less becomes 0.1.
    void SetRate(double newRate);
    double GetDuration();
    double GetPosition();
    // Clamped to 0 .. duration.
    void SetPosition(double newPosition);
    std::int32_t GetVolume();
    // Clamped to -10000 .. 0.
    void SetVolume(std::int32_t newVolume);
    std::int32_t GetBalance();
    // Clamped to -10000 .. 10000.
    void SetBalance(std::int32_t newBalance);

private:
    std::string m_strFileName;
    std::unique_ptr<platform::MediaPlayer> m_ptrPlayer;
};

} // namespace bc
