#pragma once

#include "dialogs/controls/DialogWindows.h"
#include "shell/LoadingProgress.h"
#include "shell/MakerInfo.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace bc {

namespace platform {
class InstanceLock;
}

class RoleModel;
class TollyvanePrompt;
class frmDifficultyMenu;
class frmOptionsMenu;
class frmSafeMode;
class frmProgressBar;

struct LaunchSettings {
    // The game's window is full screen (false: an 800x600 window).
    bool fullScreen = true;
};

// The windows before the game and the order they come in: the role model
// with the launch prompt beside it, or the safe-mode question after a run
// that did not end in order; then, as the player chooses, the age question,
// the game options, the photo wizard. It ends in one of two ways: the game
// is to start (the caller runs the start-up, during which the progress
// window shows), or the program is to end (nothing more is written).
//
// The game folder is set before it is made. Each window is made the first
// time it is needed, as a form loads when it is first touched.
class LaunchSequence final : public LoadingProgressListener {
public:
    LaunchSequence(DialogWindows::Mode mode, std::ostream& log, LaunchSettings settings);
    ~LaunchSequence();
    LaunchSequence(const LaunchSequence&) = delete;
    LaunchSequence& operator=(const LaunchSequence&) = delete;

    // The role model, the prompt's load, then the prompt or the safe-mode question.
    void Begin();

    bool GameStartRequested() const { return m_state == State::StartGame; }
    bool EndRequested() const { return m_state == State::Ended; }

    // The prompt unloaded in any other way than its buttons (closed from the
    // desktop, the process asked to end): the role model turned off, the
    // options saved, the program ends.
    void UnloadPrompt();

    DialogWindows& Windows() { return m_windows; }
    const LaunchSettings& Settings() const { return m_settings; }
    const MakerInfo& Maker() const { return m_maker; }

    RoleModel& RoleModelWindow();
    TollyvanePrompt& Prompt();
    frmDifficultyMenu& AgeQuestion();
    frmOptionsMenu& OptionsDialog();
    frmSafeMode& SafeModeQuestion();
    frmProgressBar& ProgressWindow();

    // A window that another part of the program makes (the photo wizard's
    // stages), by name; null when no maker is registered for it.
    DialogForm* OpenForm(const std::string& name);
    using FormMaker = std::function<std::unique_ptr<DialogForm>(LaunchSequence&)>;
    static void RegisterFormMaker(const std::string& name, FormMaker maker);

    // For the windows: the choices are made and the game is to start (the
    // progress window then follows the loading); the program is to end.
    void RequestGameStart();
    void EndProgram();
    // Takes the folder of the player's files (platform/files/GameFolder.h) for this
    // process; false when another process holds it (a folder that cannot be
    // locked is reported and not guarded).
    bool LockPlayerFolder();

    void TurnOnProgressBar() override;
    void RegisterTick() override;
    void TurnOffProgressBar() override;

private:
    enum class State { Choosing, StartGame, Ended };

    template <typename Form>
    Form& Make(Form*& slot);

    DialogWindows m_windows;
    LaunchSettings m_settings;
    MakerInfo m_maker;
    State m_state = State::Choosing;
    std::unique_ptr<platform::InstanceLock> m_ptrLock;
    RoleModel* m_ptrRoleModel = nullptr;
    TollyvanePrompt* m_ptrPrompt = nullptr;
    frmDifficultyMenu* m_ptrAgeQuestion = nullptr;
    frmOptionsMenu* m_ptrOptions = nullptr;
    frmSafeMode* m_ptrSafeMode = nullptr;
    frmProgressBar* m_ptrProgress = nullptr;
};

} // namespace bc
