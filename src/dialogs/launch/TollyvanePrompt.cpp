/*
 * Runs the launch prompt. The constructor places big buttons at odd indices 1, 3, 5 and 13 and the
 * caption pairs from 7. Load takes the player folder lock and reads the settings. OnPictureButton
 * dispatches each odd index. Play either shows the age question first or goes through
 * processGameState, which turns off the role model and asks the launch sequence to start the game.
 */
#include "dialogs/launch/TollyvanePrompt.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/launch/RoleModel.h"
#include "dialogs/launch/frmDifficultyMenu.h"
#include "dialogs/launch/frmOptionsMenu.h"
#include "platform/sound/SystemBeep.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/ShellOpen.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Settings.h"

namespace bc {
namespace {

constexpr int kBigButtonLeft = 65;
constexpr int kBigButtonWidth = 280;
constexpr int kBigButtonHeight = 64;

} // namespace

TollyvanePrompt::TollyvanePrompt(LaunchSequence& launch) : DialogForm("TollyvanePrompt", launch.Windows()), m_launch(launch)
{
    SetSize(kWidth, kHeight);
    SetBackColour(kLightGreen);
    Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(8, 40, kWidth - 16, 40),
        "Please Select an Option...", ArialFont(20.25, true), kDarkBlue, platform::TextAlign::Centre));
    // The big buttons sit 76 pixels apart (96, 172, 248, 324), each 64 high. Purchase takes index
    // 13 because the caption pairs occupy 7 to 12.
    AddButtonPair(*this, 1, kPlayButton, kBigButtonLeft, 96, kBigButtonWidth, kBigButtonHeight);
    AddButtonPair(*this, 3, kPhotoButton, kBigButtonLeft, 172, kBigButtonWidth, kBigButtonHeight);
    AddButtonPair(*this, 5, kOptionsButton, kBigButtonLeft, 248, kBigButtonWidth, kBigButtonHeight);
    AddCaptionButtonPairs(*this, 7);
    AddButtonPair(*this, 13, kPurchaseButton, kBigButtonLeft, 324, kBigButtonWidth, kBigButtonHeight);
    AddMakerLinks(*this, 420, 470, launch.Maker());
}

void TollyvanePrompt::Load()
{
    g_bSafeMode = false;
    PlaceCaptionButtons(7, 9, 11);
    SetCaption("Brindlecraft");
    AlignButtonPairs(1, 14);
    HighlightButton(-1);
    LoadBorders(*this);

    // When the lock fails, the program ends and the return skips the settings read and the options
    // preset.
    if (!m_launch.LockPlayerFolder()) {
        platform::ShowMessageBox("Another version of Tollyvane is already running", "Tollyvane");
        m_launch.EndProgram();
        return;
    }
    // The settings files, the options dialog preset from them, and safe mode.
    ReadLaunchSettings();
    m_launch.OptionsDialog().Preset();
}

void TollyvanePrompt::btnNormal_Click()
{
    // The age question's Accept writes DialogMode.txt and then calls back here. On that second
    // pass the file exists, so play goes straight to processGameState.
    if (!FileExists(g_strGamePath + "\\DialogMode.txt")) {
        Hide();
        frmDifficultyMenu& age = m_launch.AgeQuestion();
        age.SetEnabled(true);
        age.Show();
        return;
    }
    processGameState();
}

void TollyvanePrompt::processGameState()
{
    RoleModel& roleModel = m_launch.RoleModelWindow();
    roleModel.SetEnabled(false);
    roleModel.Hide();
    // TurnOff stops the role model's redraw timer and releases its game object before the game
    // takes over drawing.
    roleModel.TurnOff();
    PrepareGameStart();
    g_bDirectDraw = true;
    g_bFullScreen = m_launch.Settings().fullScreen;
    SetEnabled(false);
    Hide();
    m_launch.RequestGameStart();
}

void TollyvanePrompt::OnPictureButton(int oddIndex)
{
    switch (oddIndex) {
    case 1:
        btnNormal_Click();
        return;
    case 3:
        // OpenForm may return null; in that case the prompt stays visible and nothing else
        // happens.
        if (DialogForm* wizard = m_launch.OpenForm("frmSelectPicture")) {
            Hide();
            wizard->SetEnabled(true);
            wizard->Show();
        }
        return;
    case 5: {
        frmOptionsMenu& options = m_launch.OptionsDialog();
        // Preset again so the difficulty and photo options reopen from the current globals. The
        // reset choice is not preset and keeps whatever was last chosen.
        options.Preset();
        Hide();
        options.SetEnabled(true);
        options.Show();
        return;
    }
    case 7:
        Minimise();
        return;
    case 9:
        platform::SystemBeep();
        return;
    case 11: {
        RoleModel& roleModel = m_launch.RoleModelWindow();
        roleModel.TurnOff();
        roleModel.Hide();
        m_launch.EndProgram();
        return;
    }
    case 13:
        platform::OpenInBrowser(m_launch.Maker().purchase);
        return;
    default:
        return;
    }
}

void TollyvanePrompt::OnLabelClick(LabelControl& label)
{
    // Labels are matched by address against the named children: Label2 opens the maker's web site
    // and Label3 opens a mail to the support address.
    if (&label == Label("Label2"))
        platform::OpenInBrowser(m_launch.Maker().web);
    else if (&label == Label("Label3"))
        platform::OpenInBrowser("mailto:" + m_launch.Maker().support);
}

void TollyvanePrompt::OnDesktopClose()
{
    m_launch.UnloadPrompt();
}

} // namespace bc
