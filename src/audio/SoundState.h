#pragma once

#include <memory>
#include <string>

namespace bc {

class DShowObj;

// A named sound file with a loop flag. A sound state of an object plays through
// the object's one player (so an object plays one of its sounds at a time); a
// sound state without owner (a global sound, the music) has a player of its own.
// A sound whose file is missing is not playable: starting, stopping and asking
// about it do nothing and it reports that it is not playing.
class SoundState {
public:
    SoundState();
    ~SoundState();
    SoundState(const SoundState&) = delete;
    SoundState& operator=(const SoundState&) = delete;

    // The owner's player; the sound plays through it from now on.
    void SetParent(const std::shared_ptr<DShowObj>& ownerPlayer);
    const std::string& Name() const { return m_strName; }
    void Name(std::string name) { m_strName = std::move(name); }
    const std::string& Sound() const { return m_strSound; }
    void Sound(std::string sound) { m_strSound = std::move(sound); }
    bool DoWeLoop() const { return m_bDoWeLoop; }
    void DoWeLoop(bool loop) { m_bDoWeLoop = loop; }
    bool Playable() const { return m_bPlayable; }

    bool IsPlaying();
    void SetPosition(double position);
    void LoadSound();
    void SetLoopState(const std::string& text);
    void StopSound();
    void SetRate(double rate);
    void Pause();
    void SetVolume(std::int32_t volume);
    // Starts the sound from its beginning.
    void PlaySound();
    // soundfile: a full game path; its first ".wav" becomes ".wma".
    void Initialize(const std::string& soundfile, bool isGlobal);

private:
    DShowObj* Player() const;

    std::string m_strName;
    std::string m_strSound;
    bool m_bDoWeLoop = false;
    bool m_bHasOwner = false;
    std::weak_ptr<DShowObj> m_ptrOwnerPlayer;
    std::unique_ptr<DShowObj> m_ptrOwnPlayer;
    bool m_bPlayable = false;
    bool m_bLoaded = false;
};

} // namespace bc
