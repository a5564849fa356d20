/*
 * Asks the child's age: three options in one frame map to a difficulty. Accept stores the
 * difficulty, writes DialogMode.txt and calls the prompt's play again, which now finds the file
 * and starts the game.
 */
#include "dialogs/launch/frmDifficultyMenu.h"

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
constexpr int kHeight = 360;

} // namespace

frmDifficultyMenu::frmDifficultyMenu(LaunchSequence& launch) : QuestionDialog("frmDifficultyMenu", launch, kWidth, kHeight)
{
    SetCaption("Options Menu -- Quillmarsh");
    Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(16, 40, kWidth - 32, 40), "Select Child's Age...",
        ArialFont(20.25, true), kDarkBlue, platform::TextAlign::Centre));
    Add(std::make_unique<FrameControl>("Frame1", platform::RectOfSize(28, 88, kWidth - 56, 172), "Age Group",
        ArialFont(9, true), kBlack));
    const char* names[] = { "optEasy", "optMedium", "optHard" };
    const char* captions[] = { "3 - 4 Years Old", "5 - 7 Years Old", "8+ Years Old" };
    // Options sit 46 pixels apart from y 112 (112, 158, 204), each 44 high. The last ends at 248,
    // inside the frame that runs from 88 to 260.
    for (int i = 0; i < 3; ++i)
        Add(std::make_unique<OptionControl>(names[i], platform::RectOfSize(48, 112 + 46 * i, kWidth - 96, 44), captions[i],
            "Frame1", ArialFont(24), kBlack));
}

void frmDifficultyMenu::Load()
{
    LoadLook();
    CentreOnDesktop();
}

void frmDifficultyMenu::Accept()
{
    g_strDifficulty = ChosenDifficulty(*this, "optEasy", "optHard");
    WriteSettingFile("DialogMode.txt", "On");
    Hide();
    SetEnabled(false);
    // The dialog is hidden and disabled before this call because btnNormal_Click now continues
    // into processGameState and hands over to the game.
    Launch().Prompt().btnNormal_Click();
}

} // namespace bc
