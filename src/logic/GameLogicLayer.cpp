/*
 * Runs the game's top level: Initialize creates the screen keeper and reads the help flags and
 * saved game, and TurnOn, which does nothing until Initialize has made the keeper, picks the
 * intro, tool-bar and cursor screens and starts the looping music and the frame timer. draw
 * composes the three held screens once to plan and, only when the picture changes, again to draw
 * and present. ChangeScreen and ReturnToPreviousScreen move screens between the current and
 * previous slots, saving each screen left through the keeper. TurnOff saves; Release turns every
 * screen off and lets the keeper, timer and music go.
 */
#include "logic/GameLogicLayer.h"

#include "audio/SoundState.h"
#include "canvas/CanvasObject.h"
#include "logic/ScreenKeeper.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/Surface.h"
#include "render/Display.h"
#include "scene/FramePlan.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/Numbers.h"
#include "shell/Strings.h"

#include <utility>

// The layer's life cycle, screen changes and frames. Its messages are in
// GameLogicLayerMessages.cpp, pointer input in GameLogicLayerInput.cpp.
namespace bc {

std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;

namespace {

constexpr const char* kSavedGame = "userdata.txt";
constexpr const char* kHelpFile = "\\HelpSys.txt";
constexpr std::int32_t kMusicVolume = -500;
// 125 seconds at 20 frames a second: the music starts again from its beginning.
constexpr std::int16_t kMusicRestartFrames = 2500;

} // namespace

GameLogicLayer::GameLogicLayer() = default;

// A timer still running when the layer goes is stopped here.
GameLogicLayer::~GameLogicLayer()
{
    if (m_nDrawTimerID != 0)
        platform::KillTimer(m_nDrawTimerID);
}

platform::Surface& GameLogicLayer::BackBuffer()
{
    return ::bc::BackBuffer();
}

void GameLogicLayer::Initialize(std::int32_t windowDC)
{
    m_hWindowDC = windowDC;
    m_ptrScreenKeeper = std::make_unique<ScreenKeeper>();
    // weak_from_this gives an empty pointer when the layer is not owned by a shared_ptr, and the
    // keeper then gets a null parent.
    m_ptrScreenKeeper->InitializeScreenKeeper(kScreenListFile, weak_from_this().lock(), windowDC);
    // The keeper belongs to this layer and never outlives it.
    m_ptrScreenKeeper->SetOnShowTest([this](const GameObject& screen) {
        return &screen == m_ptrCurrentScreen.get() || &screen == m_ptrToolsScreen.get()
            || &screen == m_ptrCursorsScreen.get();
    });
    ReadHelpFlags();
    m_ptrScreenKeeper->LoadGame(kSavedGame);
    m_bFloorDonePending = false;
}

void GameLogicLayer::TurnOn()
{
    if (!m_ptrScreenKeeper)
        return;
    // A missing intro is reported, but start-up goes on with no current screen, so draw shows
    // nothing.
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen("introscreen");
    if (!m_ptrCurrentScreen)
        ReportDataProblem(g_strGamePath + kScreenListFile, 0, "no screen 'introscreen' can be shown; the game starts blank");

    // A new music object is made on every TurnOn, replacing any earlier one.
    m_ptrMusic = std::make_shared<SoundState>();
    m_ptrMusic->Initialize(g_strGamePath + kMusicFile, false);
    m_ptrMusic->SetLoopState("loop");
    m_ptrMusic->PlaySound();
    m_ptrMusic->SetRate(1.0);
    m_ptrMusic->SetVolume(kMusicVolume);

    if (m_ptrCurrentScreen)
        m_ptrCurrentScreen->TurnOn();

    m_ptrToolsScreen = m_ptrScreenKeeper->GetScreen("tools");
    if (m_ptrToolsScreen)
        m_ptrToolsScreen->TurnOn();
    // The tool bar is turned on here, but draw leaves it out until the state is "on".
    m_strToolsState = "off";
    m_strCursorName = "hand";

    m_ptrCursorsScreen = m_ptrScreenKeeper->GetScreen("cursors");
    if (m_ptrCursorsScreen)
        m_ptrCursorsScreen->TurnOn();

    // The person cursor exists only when personalizing and joins the cursors screen before the
    // hand cursor.
    m_ptrPersonCursor = g_bPersonalize ? GetGlobalObject("personcursor") : nullptr;
    m_ptrCursor = GetGlobalObject("handcursor");
    if (m_ptrCursorsScreen) {
        if (m_ptrPersonCursor)
            m_ptrCursorsScreen->AddChildObject(m_ptrPersonCursor);
        if (m_ptrCursor)
            m_ptrCursorsScreen->AddChildObject(m_ptrCursor);
    }

    // The timer is made only once; the draw target is held weakly, so it never keeps the layer
    // alive.
    if (m_nDrawTimerID == 0)
        m_nDrawTimerID = platform::SetTimer(kFrameTimerIntervalMs, DrawTimerProc);
    g_ptrFrameDrawTarget = weak_from_this();
}

void GameLogicLayer::TurnOff()
{
    if (m_nDrawTimerID != 0)
        platform::KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
    SaveGame();
}

void GameLogicLayer::SaveGame()
{
    // After a reset the game data is not saved, but the help flags are still written.
    if (m_ptrScreenKeeper && !m_bGameReset)
        m_ptrScreenKeeper->SaveGame(kSavedGame);
    WriteHelpFlags();
}

void GameLogicLayer::Release()
{
    // Each field is emptied before its screen is turned off, so code run by TurnOff sees no such
    // screen. Only the current screen is saved to the keeper, and the keeper is released after
    // that save.
    if (GameObjectPtr current = std::exchange(m_ptrCurrentScreen, nullptr)) {
        current->TurnOff();
        if (m_ptrScreenKeeper)
            m_ptrScreenKeeper->SaveScreen(current);
    }
    if (GameObjectPtr previous = std::exchange(m_ptrPreviousScreen, nullptr))
        previous->TurnOff();
    for (GameObjectPtr* screen : { &m_ptrToolsScreen, &m_ptrCursorsScreen })
        if (GameObjectPtr held = std::exchange(*screen, nullptr))
            held->TurnOff();
    if (GameObjectPtr cursor = std::exchange(m_ptrCursor, nullptr))
        cursor->Release(false);
    m_ptrPersonCursor.reset();
    g_cTimerObjects.Clear();
    if (m_ptrScreenKeeper) {
        m_ptrScreenKeeper->Release();
        m_ptrScreenKeeper.reset();
    }
    if (m_nDrawTimerID != 0)
        platform::KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
    if (m_ptrMusic)
        m_ptrMusic->StopSound();
    m_ptrMusic.reset();
}

void GameLogicLayer::draw()
{
    if (++m_nFrameCount >= kMusicRestartFrames) {
        PlaySound();
        m_nFrameCount = 0;
    }
    // Screens may change while they draw (a surface restored, a state entered):
    // hold each one for its whole call.
    const GameObjectPtr current = m_ptrCurrentScreen;
    if (!current)
        return;
    // The tool bar is composed only while its state is "on"; the cursors screen always is.
    const GameObjectPtr tools = m_strToolsState == "on" ? m_ptrToolsScreen : nullptr;
    const GameObjectPtr cursors = m_ptrCursorsScreen;
    platform::Surface& target = BackBuffer();
    auto compose = [&] {
        // Screens are composed onto one target in this order: current, tool bar, cursors.
        for (const GameObjectPtr& screen : { current, tools, cursors }) {
            if (!screen)
                continue;
            if (g_bDirectDraw)
                screen->RefreshDirectXDD(target, 0, 0);
            else
                screen->Refresh(target, 0, 0);
        }
    };
    // A frame that would repeat the picture on the screen is neither drawn nor shown.
    m_framePlan.BeginPlan();
    // The first pass only plans: an object such as the shooting star marks the frame as changing
    // and returns without drawing.
    compose();
    // When the plan finds no change and the display needs no redraw, the frame is skipped.
    if (!m_framePlan.EndPlan(target) && !DisplayNeedsRedraw())
        return;
    // The second pass draws for real, the back buffer is presented, and FinishDraw closes the
    // frame with the target.
    m_framePlan.BeginDraw();
    compose();
    PresentBackBuffer();
    m_framePlan.FinishDraw(target);
}

void GameLogicLayer::PlaySound()
{
    if (m_ptrMusic)
        m_ptrMusic->PlaySound();
}

void GameLogicLayer::PauseSound()
{
    if (m_ptrMusic)
        m_ptrMusic->Pause();
}

void GameLogicLayer::Send(const std::string& message)
{
    // The validity result is dropped and verify mode is off, so this is a plain command.
    bool isValid = false;
    HandleMessage(message, nullptr, false, isValid);
}

void GameLogicLayer::SendTo(const GameObjectPtr& target, const std::string& message)
{
    // Nothing is delivered while a shut-down is pending or when there is no target.
    if (!target || g_bShutDownPending)
        return;
    // The receiver may replace the screen that held it; keep it alive meanwhile.
    const GameObjectPtr receiver = target;
    bool isValid = false;
    receiver->HandleMessage(message, nullptr, false, isValid);
}

bool GameLogicLayer::IsKnownScreen(const std::string& name, const std::string& message) const
{
    if (m_ptrScreenKeeper && m_ptrScreenKeeper->DoesScreenExist(name))
        return true;
    ReportDataProblem("message " + message, 0, "no screen '" + name + "' in the screen list; ignored");
    return false;
}

void GameLogicLayer::ChangeScreen(const std::string& name, const std::string& message)
{
    if (!IsKnownScreen(name, message))
        return;
    // Order: turn off and save the screen being left, let the keeper free the old previous screen,
    // then make the left screen the previous one and fetch the new one.
    const GameObjectPtr left = m_ptrCurrentScreen;
    const GameObjectPtr oldPrevious = m_ptrPreviousScreen;
    if (left) {
        left->TurnOff();
        m_ptrScreenKeeper->SaveScreen(left);
    }
    m_ptrScreenKeeper->FreeToReleaseScreen(oldPrevious);
    m_ptrPreviousScreen = left;
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen(name);
    if (!m_ptrCurrentScreen) {
        // Listed, but its files cannot build it: stay where the player was.
        ReportDataProblem("message " + message, 0, "screen '" + name + "' cannot be built; the screen stays");
        // Both slots get their old screens back and the left screen is turned on again.
        m_ptrCurrentScreen = left;
        m_ptrPreviousScreen = oldPrevious;
        if (left)
            left->TurnOn();
        return;
    }
    m_ptrCurrentScreen->TurnOn();

    // Names holding "room" or "hall" show the tool bar, as "floor1hall1" does; any other, such as
    // "elevator", hides it and sends the hand cursor.
    if (ContainsNoCase(name, "room") || ContainsNoCase(name, "hall")) {
        m_strToolsState = "on";
        if (m_ptrToolsScreen)
            m_ptrToolsScreen->TurnOn();
    } else {
        m_strToolsState = "off";
        Send("cursor_hand");
    }

    GiveOneTimeHelp(name);
    // Each pending flag sends the same floordone message once, so with both set it is sent twice.
    for (bool* pending : { &m_bFloorDonePending, &m_bDemoDonePending }) {
        if (*pending) {
            SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_floordone");
            *pending = false;
        }
    }
}

void GameLogicLayer::GiveOneTimeHelp(const std::string& name)
{
    // given refers to the layer's own flag, so setting it changes the member that WriteHelpFlags
    // writes out.
    struct Help {
        bool& given;
        bool due;
        const char* message;
    };
    // A patient room has "door" in its name but none of "empty", "elevator" or "screen":
    // "floor2door3" qualifies, "emptydoor1" does not.
    const bool patientRoom = ContainsNoCase(name, "door") && !ContainsNoCase(name, "empty")
        && !ContainsNoCase(name, "elevator") && !ContainsNoCase(name, "screen");
    const Help helps[] = {
        { m_bHelpMedicalBook, EqualsNoCase(name, "floor1hall1"), "toobj_doctor_runstate_helpmedicalbook" },
        { m_bHelpPatientRoom, patientRoom, "toobj_doctor_runstate_helppatientroom" },
        { m_bHelpToolRoom, ContainsNoCase(name, "empty") && !ContainsNoCase(name, "general"),
            "toobj_doctor_runstate_helptoolroom" },
        { m_bHelpElevator, EqualsNoCase(name, "elevator"), "toobj_doctor_runstate_helpelevator" },
    };
    // Every help that is due and not yet given is sent, so one screen can trigger several.
    for (const Help& help : helps) {
        if (help.given || !help.due)
            continue;
        SendTo(m_ptrCurrentScreen, help.message);
        help.given = true;
    }
}

void GameLogicLayer::ReturnToPreviousScreen(const std::string& message)
{
    // The previous slot is emptied after each successful return, so a second return in a row is
    // reported and ignored.
    if (!m_ptrPreviousScreen) {
        ReportDataProblem("message " + message, 0, "there is no previous screen; ignored");
        return;
    }
    const GameObjectPtr left = m_ptrCurrentScreen;
    if (left) {
        left->TurnOff();
        m_ptrScreenKeeper->SaveScreen(left);
        m_ptrScreenKeeper->FreeToReleaseScreen(left);
    }
    // The previous screen is recalled through the keeper rather than used as it stands.
    GameObjectPtr previous = m_ptrScreenKeeper->RecallScreen(m_ptrPreviousScreen);
    if (!previous) {
        ReportDataProblem("message " + message, 0,
            "previous screen '" + m_ptrPreviousScreen->ObjectName() + "' cannot be built again; the screen stays");
        if (left)
            left->TurnOn();
        return;
    }
    m_ptrCurrentScreen = previous;
    m_ptrPreviousScreen.reset();
    m_ptrCurrentScreen->TurnOn();
}

void GameLogicLayer::ReadHelpFlags()
{
    // All five flags start false, so a missing or short file means no help given yet; the order
    // matches WriteHelpFlags.
    bool* flags[] = { &m_bHelpMedicalBook, &m_bHelpPatientRoom, &m_bHelpToolRoom, &m_bHelpElevator, &m_bHelpToolItem };
    for (bool* flag : flags)
        *flag = false;
    const std::string path = g_strGamePath + kHelpFile;
    if (!FileExists(path))
        return;
    auto file = OpenGameFile(path, FileMode::Read, false);
    if (!file)
        return;
    for (bool* flag : flags) {
        if (file->AtEnd()) {
            ReportDataProblem(path, file->LineNumber(), "five lines expected; the missing flags are False");
            return;
        }
        // A line that does not read as a boolean counts as False.
        const std::string line = file->ReadLine();
        *flag = ReadBooleanField(line, path, file->LineNumber()).value_or(false);
    }
}

void GameLogicLayer::WriteHelpFlags()
{
    // Five lines, one per flag, in the order ReadHelpFlags expects.
    auto file = OpenGameFile(g_strGamePath + kHelpFile, FileMode::Write, true);
    if (!file)
        return;
    for (bool flag : { m_bHelpMedicalBook, m_bHelpPatientRoom, m_bHelpToolRoom, m_bHelpElevator, m_bHelpToolItem })
        file->WriteLine(BooleanText(flag));
    file->Close();
}

void GameLogicLayer::BlankCanvases()
{
    const std::string folder = g_strGamePath + "\\Info\\GlobalReferences\\Canvas";
    const std::string blank = folder + "\\GlobalCanvas.bmp";
    // Every other ".bmp" file in the canvas folder, matched without regard to case, is overwritten
    // with a copy of the blank; a failed copy is reported and the rest go on.
    const std::vector<std::string> files = platform::ListGameFolder(folder);
    // Without the blank picture, the problem is reported only when the folder holds files to
    // blank.
    if (!platform::GameFileExists(blank)) {
        if (!files.empty())
            ReportDataProblem(blank, 0, "missing; the paintings are not blanked");
        return;
    }
    for (const std::string& name : files)
        if (ContainsNoCase(name, ".bmp") && !EqualsNoCase(name, "GlobalCanvas.bmp"))
            if (!platform::CopyGameFile(blank, folder + "\\" + name))
                ReportDataProblem(folder + "\\" + name, 0, "cannot be blanked");
    // A canvas on show, or kept for a later visit, would save its painting back.
    CanvasObject::ReloadAllPaintings();
}

} // namespace bc
