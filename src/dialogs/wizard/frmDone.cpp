/*
 * Last stage, with caption pairs from 3 and the finish button as pair 1. Finishing and closing
 * both set g_bPersonalize before the launch prompt returns.
 */
#include "dialogs/wizard/frmDone.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/LabelControl.h"
#include "shell/GameGlobals.h"

namespace bc {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 290;

} // namespace

frmDone::frmDone(LaunchSequence& launch)
    : WizardStage("frmDone", launch, kWidth, kHeight, Texts { "Thank You!", "Stage 4 of 4", "You are done!" }, 3, 8)
{
    Add(std::make_unique<LabelControl>("Label3", platform::RectOfSize(16, 90, kWidth - 32, 90),
        "Remember, you can always turn off the photo-personalization feature in the \"Game Options\" menu. ",
        ArialFont(12, true), kLightYellow));
    AddButtonPair(*this, 1, kFinishButton, (kWidth - 140) / 2, 210, 140, 48);
}

void frmDone::OnPictureButton(int oddIndex)
{
    if (CaptionButton(oddIndex))
        return;
    // Finish hides the window without the disable that Close adds, then shows the launch prompt.
    if (oddIndex == 1) {
        g_bPersonalize = true;
        Hide();
        ShowPrompt();
    }
}

void frmDone::Close()
{
    // Set before the base Close, so the caption close button and the desktop's close also turn the
    // photo cursor on.
    g_bPersonalize = true;
    WizardStage::Close();
}

} // namespace bc
