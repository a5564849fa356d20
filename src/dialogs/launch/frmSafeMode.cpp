/*
 * Asks whether to play in safe mode. Safe is chosen at construction. Accept sets the global and
 * writes GameMode.txt only when Safe is chosen, then enables and shows the prompt.
 */
#include "dialogs/launch/frmSafeMode.h"

#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/FrameControl.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/controls/OptionControl.h"
#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/launch/TollyvanePrompt.h"
#include "shell/GameGlobals.h"
#include "shell/Settings.h"

namespace bc {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 380;

} // namespace

frmSafeMode::frmSafeMode(LaunchSequence& launch) : QuestionDialog("frmSafeMode", launch, kWidth, kHeight)
{
    SetCaption("Brindlecraft");
    Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(24, 40, kWidth - 48, 80),
        "If the game freezed the last time you played, please select \"Safe Mode\" and click \"Ok\"",
        ArialFont(14.25, true), kDarkBlue, platform::TextAlign::Left));
    Add(std::make_unique<FrameControl>("Frame1", platform::RectOfSize(28, 128, kWidth - 56, 128), "Game Mode",
        ArialFont(9, true), kBlack));
    Add(std::make_unique<OptionControl>("optSafe", platform::RectOfSize(48, 152, kWidth - 96, 44), "Safe Mode", "Frame1",
        ArialFont(24), kBlack));
    Add(std::make_unique<OptionControl>("optNormal", platform::RectOfSize(48, 198, kWidth - 96, 44), "Normal Mode",
        "Frame1", ArialFont(24), kBlack));
    // Because Safe starts chosen, pressing OK, close or a desktop close without clicking an option
    // turns safe mode on.
    ChooseOption("optSafe");
}

void frmSafeMode::Load()
{
    LoadLook();
}

void frmSafeMode::Accept()
{
    // Choosing Normal leaves g_bSafeMode and GameMode.txt untouched, so it does not clear a safe
    // mode that is already on.
    if (Option("optSafe")->Value()) {
        g_bSafeMode = true;
        WriteSettingFile("GameMode.txt", "Safe");
    }
    Hide();
    TollyvanePrompt& prompt = Launch().Prompt();
    // The prompt is enabled as well as shown here, whereas the options dialog's Accept only shows
    // it.
    prompt.SetEnabled(true);
    prompt.Show();
}

} // namespace bc
