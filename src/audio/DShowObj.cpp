/*
 * Wraps a single platform media player behind calls that do nothing while there is no player. Only
 * Initialize makes a player, and Remove or destruction drops it. m_strFileName remembers the
 * loaded file, so asking for the same file again keeps the player and its position. Every other
 * method forwards to the player.
 */
#include "audio/DShowObj.h"

#include "platform/sound/MediaPlayer.h"
#include "platform/windows/MessageBox.h"
#include "shell/Strings.h"

namespace bc {
namespace {

constexpr std::string_view kMessageTitle = "Tollyvane";

} // namespace

DShowObj::DShowObj() = default;
DShowObj::~DShowObj() = default;

void DShowObj::Remove()
{
    // The player is stopped before it is dropped, and the cleared name makes the next Initialize
    // load again, even the same file.
    if (m_ptrPlayer)
        m_ptrPlayer->Stop();
    m_ptrPlayer.reset();
    m_strFileName.clear();
}

void DShowObj::Initialize(std::string_view fileName)
{
    if (EqualsNoCase(fileName, m_strFileName))
        return;
    Remove();
    // A player is made even when the file is missing or fails to load, so later calls still reach
    // a player with nothing loaded.
    m_ptrPlayer = std::make_unique<platform::MediaPlayer>();
    m_strFileName = std::string(fileName);
    if (auto realPath = platform::ResolveMediaFile(fileName)) {
        if (auto error = m_ptrPlayer->Load(*realPath))
            platform::ShowMessageBox(*error, kMessageTitle);
    } else {
        platform::ShowMessageBox("The sound file \"" + m_strFileName + "\" cannot be played: the file was not found.",
            kMessageTitle);
    }
    // The rate is set whether or not the load worked.
    m_ptrPlayer->SetRate(1.0);
}

void DShowObj::Play()
{
    if (m_ptrPlayer)
        m_ptrPlayer->Play();
}

void DShowObj::Pause()
{
    if (m_ptrPlayer)
        m_ptrPlayer->Pause();
}

void DShowObj::StopSound()
{
    if (m_ptrPlayer)
        m_ptrPlayer->Stop();
}

void DShowObj::SeekSound(double amount)
{
    if (m_ptrPlayer)
        m_ptrPlayer->SetPosition(m_ptrPlayer->Position() + amount);
}

bool DShowObj::StillPlaying(std::int32_t)
{
    // No player gives false.
    return m_ptrPlayer && !m_ptrPlayer->IsCompleted();
}

double DShowObj::GetRate()
{
    return m_ptrPlayer ? m_ptrPlayer->Rate() : 0.0;
}

void DShowObj::SetRate(double newRate)
{
    if (m_ptrPlayer)
        m_ptrPlayer->SetRate(newRate);
}

double DShowObj::GetDuration()
{
    return m_ptrPlayer ? m_ptrPlayer->Duration() : 0.0;
}

double DShowObj::GetPosition()
{
    return m_ptrPlayer ? m_ptrPlayer->Position() : 0.0;
}

void DShowObj::SetPosition(double newPosition)
{
    if (m_ptrPlayer)
        m_ptrPlayer->SetPosition(newPosition);
}

std::int32_t DShowObj::GetVolume()
{
    return m_ptrPlayer ? m_ptrPlayer->Volume() : 0;
}

void DShowObj::SetVolume(std::int32_t newVolume)
{
    if (m_ptrPlayer)
        m_ptrPlayer->SetVolume(newVolume);
}

std::int32_t DShowObj::GetBalance()
{
    return m_ptrPlayer ? m_ptrPlayer->Balance() : 0;
}

void DShowObj::SetBalance(std::int32_t newBalance)
{
    if (m_ptrPlayer)
        m_ptrPlayer->SetBalance(newBalance);
}

} // namespace bc
