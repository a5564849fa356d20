/*
 * Stage 1 stores the path returned by the open-file dialog and shows the photo, read through
 * ReadWizardPhoto, stretched into a 160 x 120 preview. Next hands only the path to Stage 2, which
 * reads it through the same cache, so an unchanged file is not decoded twice.
 */
#include "dialogs/wizard/frmSelectPicture.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/PictureControl.h"
#include "dialogs/wizard/WizardPhoto.h"
#include "dialogs/wizard/frmPartitionPicture.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/OpenFileDialog.h"

namespace bc {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 330;
constexpr int kPreviewLeft = 40;
constexpr int kPreviewTop = 96;

} // namespace

frmSelectPicture::frmSelectPicture(LaunchSequence& launch)
    : WizardStage("frmSelectPicture", launch, kWidth, kHeight,
          Texts { "Personalize Tollyvane", "Stage 1 of 4", "Select a Picture" }, 7, 12)
{
    AddButtonPair(*this, 1, kBackButton, 40, 260, 120, 44);
    AddButtonPair(*this, 3, kNextButton, kWidth - 160, 260, 120, 44);
    AddButtonPair(*this, 5, kChooseButton, 230, 134, 170, 44);
    // A thin frame around the preview, so that the empty preview shows where it is.
    const platform::Pixel edge = platform::MakePixel(128, 128, 128);
    // The frame lies one pixel outside the preview, from (39, 95) to (200, 216).
    AddBackgroundLine(kPreviewLeft - 1, kPreviewTop - 1, kPreviewLeft + kPreviewWidth, kPreviewTop - 1, edge);
    AddBackgroundLine(kPreviewLeft - 1, kPreviewTop + kPreviewHeight, kPreviewLeft + kPreviewWidth,
        kPreviewTop + kPreviewHeight, edge);
    AddBackgroundLine(kPreviewLeft - 1, kPreviewTop - 1, kPreviewLeft - 1, kPreviewTop + kPreviewHeight, edge);
    AddBackgroundLine(kPreviewLeft + kPreviewWidth, kPreviewTop - 1, kPreviewLeft + kPreviewWidth,
        kPreviewTop + kPreviewHeight, edge);
    auto preview = std::make_unique<PictureControl>("picPreview", 0,
        platform::RectOfSize(kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight));
    preview->SetFit(PictureControl::Fit::Stretch);
    preview->SetTransparentGrey(false);
    preview->SetVisible(false);
    m_ptrPreview = &Add(std::move(preview));
}

void frmSelectPicture::ChoosePhoto()
{
    platform::OpenFileRequest request;
    request.title = "Personalize Tollyvane";
    request.filters = {
        { "All Image Files (*.jpg, *.jpeg, *.bmp, *.gif, *.png)", "*.jpg;*.jpeg;*.bmp;*.gif;*.png" },
        { "JPEG Files (*.jpg, *.jpeg)", "*.jp*g" },
        { "Bitmap Files (*.bmp)", "*.bmp" },
        { "GIF Files (*.gif)", "*.gif" },
        { "PNG Files (*.png)", "*.png" },
    };
    const std::optional<std::string> chosen = platform::ChooseFileToOpen(request);
    if (!chosen)
        return;
    // The path is kept even when the file cannot be read, so Stage 2 then gets a path that leaves
    // its view empty.
    m_strChosenPath = *chosen;
    const WizardPhoto read = ReadWizardPhoto(m_strChosenPath);
    m_ptrPreview->SetPicture(read.photo);
    // The preview shows only when a photo was read, so a failure also hides an earlier photo's
    // preview.
    m_ptrPreview->SetVisible(read.photo != nullptr);
    if (!read.photo)
        platform::ShowMessageBox(UnreadablePhotoMessage(m_strChosenPath, read.error), "Tollyvane");
}

void frmSelectPicture::OnPictureButton(int oddIndex)
{
    if (CaptionButton(oddIndex))
        return;
    switch (oddIndex) {
    // Back leaves without disabling the window, unlike the close button.
    case 1:
        Hide();
        ShowPrompt();
        return;
    case 3: {
        // Next opens Stage 2 even with no path chosen. The outline is cleared and the window
        // enabled and shown before LoadImage lays the bars out for the photo.
        frmPartitionPicture& outline = StageWindow<frmPartitionPicture>("frmPartitionPicture");
        Hide();
        outline.ResetLines();
        outline.SetEnabled(true);
        outline.Show();
        outline.LoadImage(m_strChosenPath);
        return;
    }
    case 5:
        ChoosePhoto();
        return;
    default:
        return;
    }
}

} // namespace bc
