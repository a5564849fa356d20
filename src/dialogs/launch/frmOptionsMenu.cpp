/*
 * Game options dialog built from a table of rows, each a frame holding two or three options.
 * Preset copies the difficulty and photo globals into the options. Accept reads them back into the
 * globals, resets the saved game when Yes is chosen, and shows the prompt again.
 */
#include "dialogs/launch/frmOptionsMenu.h"

#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/FrameControl.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/controls/OptionControl.h"
#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/launch/TollyvanePrompt.h"
#include "platform/windows/ShellOpen.h"
#include "shell/GameGlobals.h"
#include "shell/Settings.h"
#include "shell/Strings.h"

namespace bc {
namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 500;

// One frame of options; a nullptr name or caption slot ends the row early.
struct OptionRow {
    const char* frame;
    const char* caption;
    int top;
    const char* names[3];
    const char* captions[3];
};

// Frames sit 84 pixels apart (88, 172, 256), each 76 high.
constexpr OptionRow kRows[] = {
    { "Frame1", "Difficulty Level", 88, { "optLevelEasy", "optLevelNormal", "optLevelHard" }, { "Easy", "Normal", "Hard" } },
    { "Frame2", "Your Child's Photo in the Game", 172, { "optPhotoOff", "optPhotoOn", nullptr }, { "Off", "On", nullptr } },
    { "Frame3", "Yes, I Want To Reset The Game And Start All Over Again", 256, { "optResetYes", "optResetNo", nullptr },
        { "Yes", "No", nullptr } },
};

} // namespace

frmOptionsMenu::frmOptionsMenu(LaunchSequence& launch) : QuestionDialog("frmOptionsMenu", launch, kWidth, kHeight)
{
    SetCaption("Options Menu -- Quillmarsh");
    Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(16, 40, kWidth - 32, 40), "Game Options...",
        ArialFont(20.25, true), kDarkBlue, platform::TextAlign::Centre));
    for (const OptionRow& row : kRows) {
        Add(std::make_unique<FrameControl>(row.frame, platform::RectOfSize(24, row.top, kWidth - 48, 76), row.caption,
            ArialFont(9, true), kBlack));
        // Options step 132 pixels across from x 44 (44, 176, 308), each 124 wide. The loop stops
        // at the first null name.
        for (int i = 0; i < 3 && row.names[i]; ++i)
            Add(std::make_unique<OptionControl>(row.names[i], platform::RectOfSize(44 + 132 * i, row.top + 26, 124, 36),
                row.captions[i], row.frame, ArialFont(14.25), kBlack));
    }
    AddMakerLinks(*this, 340, 378, launch.Maker());
    // Reset starts on No. Preset never touches it, so a Yes stays chosen until the user changes
    // it.
    ChooseOption("optResetNo");
}

void frmOptionsMenu::Load()
{
    LoadLook();
    CentreOnDesktop();
}

void frmOptionsMenu::Preset()
{
    // The match ignores case, and any other value, including an empty string, selects Normal.
    if (EqualsNoCase(g_strDifficulty, "Easy"))
        ChooseOption("optLevelEasy");
    else if (EqualsNoCase(g_strDifficulty, "Hard"))
        ChooseOption("optLevelHard");
    else
        ChooseOption("optLevelNormal");
    ChooseOption(g_bPersonalize ? "optPhotoOn" : "optPhotoOff");
}

void frmOptionsMenu::Accept()
{
    g_bPersonalize = Option("optPhotoOn")->Value();
    g_strDifficulty = ChosenDifficulty(*this, "optLevelEasy", "optLevelHard");
    // The reset happens as soon as OK or close is pressed with Yes chosen, not when the game
    // starts.
    if (Option("optResetYes")->Value())
        ResetSavedGame();
    Hide();
    SetEnabled(false);
    Launch().Prompt().Show();
}

void frmOptionsMenu::OnLabelClick(LabelControl& label)
{
    // Only the web site opens from here.
    if (&label == Label("Label2"))
        platform::OpenInBrowser(Launch().Maker().web);
}

} // namespace bc
