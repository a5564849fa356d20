/*
 * Shared base of the launch questions. The constructor sizes the window, centres the OK pair near
 * the bottom and adds the caption pairs from index 3. OnPictureButton routes odd indices, so OK
 * and close both reach the subclass's Accept. Each subclass calls LoadLook from its own load.
 */
#include "dialogs/launch/QuestionDialog.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/DialogLook.h"
#include "dialogs/launch/LaunchSequence.h"
#include "platform/sound/SystemBeep.h"

namespace bc {
namespace {

constexpr int kOkWidth = 120;
constexpr int kOkHeight = 48;
constexpr int kOkBottomMargin = 24;

} // namespace

QuestionDialog::QuestionDialog(std::string name, LaunchSequence& launch, int width, int height)
    : DialogForm(std::move(name), launch.Windows()), m_launch(launch)
{
    SetSize(width, height);
    SetBackColour(kLightOrange);
    // For example, a 440 by 360 dialog puts OK at x = (440 - 120) / 2 = 160 and y = 360 - 24 - 48
    // = 288.
    AddButtonPair(*this, 1, kOkButton, (width - kOkWidth) / 2, height - kOkBottomMargin - kOkHeight, kOkWidth, kOkHeight);
    AddCaptionButtonPairs(*this, 3);
}

void QuestionDialog::LoadLook()
{
    PlaceCaptionButtons(3, 5, 7);
    AlignButtonPairs(1, 8);
    HighlightButton(-1);
    LoadBorders(*this);
}

void QuestionDialog::OnPictureButton(int oddIndex)
{
    switch (oddIndex) {
    case 1:
    case 7:
        Accept();
        return;
    case 3:
        Minimise();
        return;
    case 5:
        platform::SystemBeep();
        return;
    default:
        return;
    }
}

} // namespace bc
