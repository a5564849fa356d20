/*
 * Shared base of the four wizard windows. The constructor builds the labels and caption buttons,
 * and Load lays them out. The caption pairs from captionFirst on map to minimise, beep and close.
 * Windows reach each other through StageWindow, which asks the launch sequence for a window by
 * name. RegisterPhotoWizard registers one maker per name that builds the window and calls Load, so
 * each window is laid out before its first use.
 */
#include "dialogs/wizard/WizardStage.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/launch/TollyvanePrompt.h"
#include "dialogs/wizard/frmDone.h"
#include "dialogs/wizard/frmEditDoctorCursor.h"
#include "dialogs/wizard/frmPartitionPicture.h"
#include "dialogs/wizard/frmSelectPicture.h"
#include "platform/sound/SystemBeep.h"

namespace bc {

WizardStage::WizardStage(std::string name, LaunchSequence& launch, int width, int height, const Texts& texts,
    int captionFirst, int lastPicture)
    : DialogForm(std::move(name), launch.Windows()), m_launch(launch), m_nCaptionFirst(captionFirst),
      m_nLastPicture(lastPicture)
{
    SetSize(width, height);
    SetCaption(texts.caption);
    SetBackColour(kBlack);
    // Liberation Sans bold stands in for the heavy heading face.
    Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(16, 8, width - 140, 36), texts.heading,
        ArialFont(20.25, true), kLightYellow));
    Add(std::make_unique<LabelControl>("Label2", platform::RectOfSize(16, 46, width - 32, 26), texts.text,
        ArialFont(11.25, true), kLightYellow));
    AddCaptionButtonPairs(*this, captionFirst);
    CentreOnDesktop();
}

void WizardStage::Load()
{
    LoadBorders(*this);
    PlaceCaptionButtons(m_nCaptionFirst, m_nCaptionFirst + 2, m_nCaptionFirst + 4);
    AlignButtonPairs(1, m_nLastPicture);
    HighlightButton(-1);
}

// Caption pairs sit two indexes apart: with captionFirst 7, index 7 minimises, 9 beeps and 11
// closes. Any other index returns false, so the window handles its own buttons.
bool WizardStage::CaptionButton(int oddIndex)
{
    if (oddIndex == m_nCaptionFirst)
        Minimise();
    else if (oddIndex == m_nCaptionFirst + 2)
        platform::SystemBeep();
    else if (oddIndex == m_nCaptionFirst + 4)
        Close();
    else
        return false;
    return true;
}

void WizardStage::Close()
{
    Hide();
    SetEnabled(false);
    ShowPrompt();
}

// The next window is enabled before it is shown, which undoes the disable that Close leaves on a
// window closed earlier.
void WizardStage::GoTo(DialogForm& next)
{
    Hide();
    next.SetEnabled(true);
    next.Show();
}

void WizardStage::ShowPrompt()
{
    TollyvanePrompt& prompt = m_launch.Prompt();
    prompt.SetEnabled(true);
    prompt.Show();
}

// The static_cast holds only while the name passed is registered for Stage. The explicit
// instantiations below let the four stages use the template, which is defined only here.
template <typename Stage>
Stage& WizardStage::StageWindow(const char* name)
{
    // RegisterPhotoWizard makes a window of this type under this name.
    return static_cast<Stage&>(*m_launch.OpenForm(name));
}

template frmSelectPicture& WizardStage::StageWindow<frmSelectPicture>(const char*);
template frmPartitionPicture& WizardStage::StageWindow<frmPartitionPicture>(const char*);
template frmEditDoctorCursor& WizardStage::StageWindow<frmEditDoctorCursor>(const char*);
template frmDone& WizardStage::StageWindow<frmDone>(const char*);

namespace {

template <typename Stage>
void RegisterStage(const char* name)
{
    LaunchSequence::RegisterFormMaker(name, [](LaunchSequence& launch) -> std::unique_ptr<DialogForm> {
        auto stage = std::make_unique<Stage>(launch);
        stage->Load();
        return stage;
    });
}

} // namespace

void RegisterPhotoWizard()
{
    RegisterStage<frmSelectPicture>("frmSelectPicture");
    RegisterStage<frmPartitionPicture>("frmPartitionPicture");
    RegisterStage<frmEditDoctorCursor>("frmEditDoctorCursor");
    RegisterStage<frmDone>("frmDone");
}

} // namespace bc
