/*
 * Runs the windows shown before the game. Each window is made on first use, adopted by
 * DialogWindows and loaded. Begin places the role model and prompt. A three-state outcome is
 * polled by the caller: RequestGameStart and UnloadPrompt act only while Choosing, and EndProgram
 * ends from any state. Forms made elsewhere are found by name through a shared registry of makers.
 * Once a game start is requested the sequence is the loading-progress listener, forwarding each
 * call to the progress window, and it stops listening in its destructor.
 */
#include "dialogs/launch/LaunchSequence.h"

#include "dialogs/launch/RoleModel.h"
#include "dialogs/launch/TollyvanePrompt.h"
#include "dialogs/launch/frmDifficultyMenu.h"
#include "dialogs/launch/frmOptionsMenu.h"
#include "dialogs/launch/frmProgressBar.h"
#include "dialogs/launch/frmSafeMode.h"
#include "platform/files/GameFolder.h"
#include "platform/files/InstanceLock.h"
#include "platform/windows/OpenFileDialog.h"
#include "platform/windows/ShellOpen.h"
#include "shell/GameGlobals.h"
#include "shell/Settings.h"
#include "shell/Strings.h"

#include <algorithm>
#include <map>

namespace bc {
namespace {

std::map<std::string, LaunchSequence::FormMaker>& FormMakers()
{
    // A function-local static is built on first use, so a registration made during other files'
    // static initialisation finds the map ready; it is shared by every sequence.
    static std::map<std::string, LaunchSequence::FormMaker> makers;
    return makers;
}

} // namespace

LaunchSequence::LaunchSequence(DialogWindows::Mode mode, std::ostream& log, LaunchSettings settings)
    : m_windows(mode, log), m_settings(settings), m_maker(ReadMakerInfo())
{
    // Headless, the maker's pages are noted rather than opened.
    if (mode == DialogWindows::Mode::Headless) {
        // These switches are global; the destructor turns them back off only in headless mode.
        platform::SetShellOpenHeadless(true);
        // The harness answers the open-file dialog from its script.
        platform::SetOpenFileHeadless(true);
    }
}

LaunchSequence::~LaunchSequence()
{
    // Clears the listener so that loading progress is no longer sent to this object once it is
    // gone.
    SetLoadingProgressListener(nullptr);
    if (m_windows.Headless()) {
        platform::SetShellOpenHeadless(false);
        platform::SetOpenFileHeadless(false);
    }
}

template <typename Form>
Form& LaunchSequence::Make(Form*& slot)
{
    // The slot remembers the adopted form, so each form is made and loaded once; DialogWindows
    // holds the unique_ptr and the slot only points at it.
    if (!slot) {
        slot = &m_windows.Adopt(std::make_unique<Form>(*this));
        slot->Load();
    }
    return *slot;
}

RoleModel& LaunchSequence::RoleModelWindow()
{
    return Make(m_ptrRoleModel);
}

TollyvanePrompt& LaunchSequence::Prompt()
{
    return Make(m_ptrPrompt);
}

frmDifficultyMenu& LaunchSequence::AgeQuestion()
{
    return Make(m_ptrAgeQuestion);
}

frmOptionsMenu& LaunchSequence::OptionsDialog()
{
    return Make(m_ptrOptions);
}

frmSafeMode& LaunchSequence::SafeModeQuestion()
{
    return Make(m_ptrSafeMode);
}

frmProgressBar& LaunchSequence::ProgressWindow()
{
    return Make(m_ptrProgress);
}

void LaunchSequence::Begin()
{
    RoleModel& roleModel = RoleModelWindow();
    // The role model and the prompt stand side by side in the middle of the desktop.
    const platform::DesktopArea desktop = m_windows.Desktop();
    // A role model with no character takes no width, so the prompt alone is centred; e.g. a
    // 1024-wide desktop and a 700-wide pair start the pair 162 pixels in.
    const int pairWidth = (roleModel.Character() ? roleModel.Width() : 0) + TollyvanePrompt::kWidth;
    const int pairHeight = std::max(roleModel.Character() ? roleModel.Height() : 0, TollyvanePrompt::kHeight);
    roleModel.MoveTo(desktop.x + (desktop.width - pairWidth) / 2, desktop.y + (desktop.height - pairHeight) / 2);
    if (roleModel.Character())
        roleModel.Show();

    TollyvanePrompt& prompt = Prompt();
    // Loading the prompt can end the program, so nothing is placed or shown after that.
    if (EndRequested())
        return;
    prompt.MoveTo(roleModel.Left() + (roleModel.Character() ? roleModel.Width() : 0), roleModel.Top());
    // The safe-mode question takes the prompt's place when the run flag is still on, unless the
    // program is already in safe mode.
    if (!g_bSafeMode && RunFlagOn()) {
        frmSafeMode& safeMode = SafeModeQuestion();
        safeMode.MoveTo(prompt.Left(), prompt.Top());
        safeMode.Show();
    } else {
        prompt.Show();
    }
}

void LaunchSequence::UnloadPrompt()
{
    // After a start request or an end, unloading the prompt leaves the outcome as it is.
    if (m_state != State::Choosing)
        return;
    RoleModelWindow().TurnOff();
    SaveOptions();
    EndProgram();
}

DialogForm* LaunchSequence::OpenForm(const std::string& name)
{
    // An open window of that name is returned rather than a second one made.
    if (DialogForm* form = m_windows.Find(name))
        return form;
    // Names compare case-insensitively, so the first matching entry in the map's order is used.
    for (const auto& [makerName, maker] : FormMakers())
        if (EqualsNoCase(makerName, name))
            return &m_windows.Adopt(maker(*this));
    m_windows.Log() << "[dialogs] there is no window '" << name << "' in this program" << std::endl;
    return nullptr;
}

void LaunchSequence::RegisterFormMaker(const std::string& name, FormMaker maker)
{
    FormMakers()[name] = std::move(maker);
}

void LaunchSequence::RequestGameStart()
{
    if (m_state != State::Choosing)
        return;
    m_state = State::StartGame;
    // From here on loading progress reaches the progress window through the overrides below.
    SetLoadingProgressListener(this);
}

void LaunchSequence::EndProgram()
{
    m_state = State::Ended;
}

bool LaunchSequence::LockPlayerFolder()
{
    // The lock is taken once per sequence; later calls succeed without trying again.
    if (m_ptrLock)
        return true;
    platform::InstanceLock::Outcome outcome = platform::InstanceLock::Outcome::Unavailable;
    std::string error;
    // The folder of the player's files: people who share an installed game
    // each have their own and do not keep each other off it.
    const std::optional<std::filesystem::path> folder = platform::PlayerFolder();
    // Without a player folder, the game folder is locked instead.
    m_ptrLock = platform::InstanceLock::TryAcquire(folder.value_or(platform::GameFolderPath()), outcome, error);
    if (outcome == platform::InstanceLock::Outcome::Unavailable)
        m_windows.Log() << "[dialogs] " << error << "; a second copy of the program is not kept off it" << std::endl;
    // Only a lock held by another process fails; a folder that cannot be locked still lets the
    // launch go on.
    return outcome != platform::InstanceLock::Outcome::HeldElsewhere;
}

void LaunchSequence::TurnOnProgressBar()
{
    // Each progress call makes and loads the progress window if it does not exist yet.
    ProgressWindow().TurnOnProgressBar();
}

void LaunchSequence::RegisterTick()
{
    ProgressWindow().RegisterTick();
}

void LaunchSequence::TurnOffProgressBar()
{
    ProgressWindow().TurnOffProgressBar();
}

} // namespace bc
