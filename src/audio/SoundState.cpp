/*
 * Plays one sound file through a player, either its own or an owner's. SetParent must come before
 * Initialize, because Initialize makes a player of its own only when no owner is set and the file
 * exists. A sound on its own player loads its file once. A sound on an owner's player loads its
 * file again before every play, since another sound of the same owner may have loaded that player
 * since.
 */
#include "audio/SoundState.h"

#include "audio/DShowObj.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

namespace bc {

SoundState::SoundState() = default;

SoundState::~SoundState()
{
    // Only a player that loaded a file is removed; a sound that was unplayable or never loaded has
    // nothing to take out.
    if (m_ptrOwnPlayer && m_bPlayable && m_bLoaded)
        m_ptrOwnPlayer->Remove();
}

void SoundState::SetParent(const std::shared_ptr<DShowObj>& ownerPlayer)
{
    m_bHasOwner = true;
    m_ptrOwnerPlayer = ownerPlayer;
}

DShowObj* SoundState::Player() const
{
    if (m_bHasOwner)
        return m_ptrOwnerPlayer.lock().get();
    return m_ptrOwnPlayer.get();
}

void SoundState::Initialize(const std::string& soundfile, bool isGlobal)
{
    m_strSound = SF_replace(soundfile, ".wav", ".wma");
    const bool exists = FileExists(m_strSound);
    if (m_bHasOwner) {
        m_bPlayable = exists;
        return;
    }
    if (exists)
        m_ptrOwnPlayer = std::make_unique<DShowObj>();
    m_bPlayable = m_ptrOwnPlayer != nullptr;
    if (isGlobal)
        m_bLoaded = false;
}

void SoundState::SetLoopState(const std::string& text)
{
    m_bDoWeLoop = EqualsNoCase(text, "loop");
}

void SoundState::LoadSound()
{
    if (m_bHasOwner) {
        m_bLoaded = true;
        if (DShowObj* player = Player())
            player->Initialize(m_strSound);
    } else if (!m_bLoaded && m_bPlayable) {
        m_bLoaded = true;
        m_ptrOwnPlayer->Initialize(m_strSound);
    }
}

void SoundState::PlaySound()
{
    if (!m_bPlayable)
        return;
    DShowObj* player = Player();
    if (!player)
        return;
    if (m_bHasOwner) {
        m_bLoaded = true;
        player->Initialize(m_strSound);
    } else if (!m_bLoaded) {
        m_bLoaded = true;
        player->Initialize(m_strSound);
    }
    player->Play();
}

void SoundState::StopSound()
{
    if (!m_bPlayable)
        return;
    if (DShowObj* player = Player())
        player->StopSound();
}

bool SoundState::IsPlaying()
{
    if (!m_bPlayable)
        return false;
    DShowObj* player = Player();
    return player && player->StillPlaying(0);
}

void SoundState::Pause()
{
    if (DShowObj* player = Player())
        player->Pause();
}

void SoundState::SetRate(double rate)
{
    if (DShowObj* player = Player())
        player->SetRate(rate);
}

void SoundState::SetVolume(std::int32_t volume)
{
    if (DShowObj* player = Player())
        player->SetVolume(volume);
}

void SoundState::SetPosition(double position)
{
    // Only a player of its own is moved; a sound on an owner's player leaves that player's
    // position alone.
    if (m_ptrOwnPlayer)
        m_ptrOwnPlayer->SetPosition(position);
}

} // namespace bc
