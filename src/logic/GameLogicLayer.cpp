// TEMPORARY STUB of the game logic layer, only so that the program and its
// tests link on this branch; the real layer replaces this file as a whole.
// It keeps the frame timer (so the idle cost of the running game can be
// measured) and the exit verbs that the program's input handling relies on.
#include "logic/GameLogicLayer.h"

#include "audio/SoundState.h"
#include "logic/StartUp.h"
#include "platform/Surface.h"
#include "platform/TimerService.h"
#include "render/Display.h"
#include "shell/GameTimers.h"
#include "shell/Strings.h"

namespace bc {

class ScreenKeeper { };

std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;

GameLogicLayer::GameLogicLayer() = default;
GameLogicLayer::~GameLogicLayer() = default;

void GameLogicLayer::Initialize(std::int32_t windowDC)
{
    m_hWindowDC = windowDC;
}

void GameLogicLayer::TurnOn()
{
    m_strCursorName = "hand";
    g_ptrFrameDrawTarget = shared_from_this();
    m_nDrawTimerID = platform::SetTimer(kFrameTimerIntervalMs, DrawTimerProc);
}

void GameLogicLayer::TurnOff()
{
    if (m_nDrawTimerID != 0)
        platform::KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
}

void GameLogicLayer::Release()
{
    TurnOff();
    m_ptrCurrentScreen.reset();
    m_ptrPreviousScreen.reset();
    m_ptrToolsScreen.reset();
    m_ptrCursorsScreen.reset();
    m_ptrCursor.reset();
}

void GameLogicLayer::draw()
{
    ++m_nFrameCount;
    if (m_ptrCurrentScreen)
        m_ptrCurrentScreen->RefreshDirectXDD(bc::BackBuffer(), 0, 0);
    PresentBackBuffer();
}

platform::Surface& GameLogicLayer::BackBuffer()
{
    return bc::BackBuffer();
}

void GameLogicLayer::MapMouseClick(int, int, std::int32_t) { }
void GameLogicLayer::MapMouseCoords(int, int, std::int32_t) { }
void GameLogicLayer::MapMouseDrag(int, int, std::int32_t) { }

void GameLogicLayer::HandleMessage(const std::string& message, GameObject*, bool, bool&)
{
    if (EqualsNoCase(message, "exitondemand"))
        m_bExitDialog = true;
    else if (EqualsNoCase(message, "endexitondemand"))
        m_bExitDialog = false;
    else if (EqualsNoCase(message, "exitgame"))
        RequestShutDown();
}

void GameLogicLayer::Send(const std::string& message)
{
    bool isValid = false;
    HandleMessage(message, nullptr, false, isValid);
}

void GameLogicLayer::PlaySound() { }
void GameLogicLayer::PauseSound() { }

} // namespace bc
