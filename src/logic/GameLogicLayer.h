#pragma once

#include "scene/FramePlan.h"
#include "scene/GameObject.h"
#include "scene/MessageReceiver.h"
#include "shell/MessageVerbs.h"
#include "shell/TimerTargets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace bc {

namespace platform {
class Surface;
}

class ScreenKeeper;
class SoundState;

// Game paths the layer reads: the screen list and the background music.
inline constexpr const char* kScreenListFile = "\\Info\\screens.txt";
inline constexpr const char* kMusicFile = "\\info\\doodle.wma";

// The one top-level controller of the running game: it owns the screen keeper
// and the three screens drawn every frame (the current screen, the tool bar
// "tools" and the overlay "cursors"), keeps the cursor, the background music
// and the one-time help flags, and is the parent of every screen and global
// object, so every message no object handles ends here.
class GameLogicLayer : public MessageReceiver,
                       public FrameDrawTarget,
                       public std::enable_shared_from_this<GameLogicLayer> {
public:
    GameLogicLayer();
    ~GameLogicLayer() override;

    // Reads the screen list, the help flags and the saved game. The layer must
    // be held by a shared_ptr: it becomes the (weakly held) parent of every screen.
    void Initialize(std::int32_t windowDC);
    // Shows the intro screen, the tool bar and the cursors, starts the music and the frame timer.
    void TurnOn();
    // Stops the frame timer and saves the game (unless it was reset) and the help flags.
    void TurnOff();
    // Saves the game (unless it was reset) into "userdata.txt" and the help
    // flags into "HelpSys.txt", as TurnOff does; the game goes on.
    void SaveGame();
    void Release();

    // One frame onto the display's back buffer, then presented (both paths
    // compose on a surface; the plain-window path draws with plain copies).
    void draw() override;
    platform::Surface& BackBuffer();
    // The next frame is drawn and shown even when it repeats the last one.
    void RedrawNextFrame() { m_framePlan.Forget(); }

    // Pointer input in window pixels: moves the cursors and hands the event to
    // the screens as the cursor name followed by "mouseclick", "mouseover" or
    // "mousedrag". The device context is not used.
    void MapMouseClick(int x, int y, std::int32_t windowDC = 0);
    void MapMouseCoords(int x, int y, std::int32_t windowDC = 0);
    void MapMouseDrag(int x, int y, std::int32_t windowDC = 0);

    // The game-wide verbs (screen changes, cursors, tools, sub-games, music,
    // reset, exit). Unknown screen names are reported and change nothing;
    // "exitgame" only asks for the shut-down (RequestShutDown in StartUp.h).
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;
    // The verbs HandleMessage takes, in the order it tries them.
    static std::vector<MessageVerb> MessageVerbs();
    // Sends a message to this layer with no sender.
    void Send(const std::string& message);

    // Live reload: builds screens again from their files while the game runs.
    // Every cached screen that `stale` names, and every screen when globals is
    // set, is remembered as a memento and let go; with globals the global
    // registries are then read again (reloadGlobals); the current screen, the
    // tool bar and the cursors are built anew, get their mementos and are
    // turned on again, so the player stays where they were and sees the new
    // files. The others are built when next shown.
    void ReloadScreens(const std::vector<std::string>& stale, bool globals, const std::function<void()>& reloadGlobals);

    void PlaySound();
    void PauseSound();
    void HandleIdleTime() { }

    const std::string& ObjectType() const { return m_strObjectType; }
    void ObjectType(std::string type) { m_strObjectType = std::move(type); }

    // What the headless harness and the tests look at.
    const GameObjectPtr& CurrentScreen() const { return m_ptrCurrentScreen; }
    const GameObjectPtr& PreviousScreen() const { return m_ptrPreviousScreen; }
    const GameObjectPtr& ToolsScreen() const { return m_ptrToolsScreen; }
    const GameObjectPtr& CursorsScreen() const { return m_ptrCursorsScreen; }
    const GameObjectPtr& Cursor() const { return m_ptrCursor; }
    const std::string& ToolsState() const { return m_strToolsState; }
    const GameObjectPtr& PersonCursor() const { return m_ptrPersonCursor; }
    const std::string& CursorName() const { return m_strCursorName; }
    const std::string& PreviousCursorName() const { return m_strPreviousCursorName; }
    bool ExitDialog() const { return m_bExitDialog; }
    bool GameReset() const { return m_bGameReset; }
    ScreenKeeper* Keeper() const { return m_ptrScreenKeeper.get(); }
    SoundState* Music() const { return m_ptrMusic.get(); }
    std::int16_t FrameCount() const { return m_nFrameCount; }

private:
    struct LayerMessage;
    struct VerbRow;

    // The verbs and what each does; the first row that matches takes the message.
    static std::span<const VerbRow> VerbRows();
    void DispatchMessage(const LayerMessage& message);
    // Changes the current screen; message is the request, for reports.
    void ChangeScreen(const std::string& name, const std::string& message);
    void GiveOneTimeHelp(const std::string& name);
    void ReturnToPreviousScreen(const std::string& message);
    // The screen list names it; otherwise the problem is reported.
    bool IsKnownScreen(const std::string& name, const std::string& message) const;
    void SendTo(const GameObjectPtr& target, const std::string& message);
    void ReadHelpFlags();
    void WriteHelpFlags();
    void BlankCanvases();
    void ChangeCursor(const std::string& name);
    // A move, with event "mouseover" or "mousedrag".
    void MapPointerMove(int x, int y, const char* event);

    std::string m_strObjectType = "GameLogic";
    std::unique_ptr<ScreenKeeper> m_ptrScreenKeeper;
    GameObjectPtr m_ptrCurrentScreen;
    GameObjectPtr m_ptrPreviousScreen;
    GameObjectPtr m_ptrToolsScreen;
    GameObjectPtr m_ptrCursorsScreen;
    std::string m_strToolsState = "off";
    std::string m_strCursorName;
    std::string m_strPreviousCursorName;
    GameObjectPtr m_ptrCursor;
    GameObjectPtr m_ptrPersonCursor;
    std::shared_ptr<SoundState> m_ptrMusic;
    std::int16_t m_nFrameCount = 0;
    FramePlan m_framePlan;
    std::int32_t m_nDrawTimerID = 0;
    std::int32_t m_hWindowDC = 0;
    // How deeply messages to this layer nest; runaway message loops stop here.
    int m_nMessageDepth = 0;
    bool m_bGameReset = false;
    bool m_bExitDialog = false;
    bool m_bCursorChanged = false;
    bool m_bHelpMedicalBook = false;
    bool m_bHelpPatientRoom = false;
    bool m_bHelpToolRoom = false;
    bool m_bHelpElevator = false;
    bool m_bHelpToolItem = false;
    bool m_bFloorDonePending = false;
    bool m_bDemoDonePending = false;
};

// The one game logic layer while the game runs; null before start-up and after shut-down.
extern std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;

} // namespace bc
