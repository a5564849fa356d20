/*
 * Stage 3 keeps the 32 x 32 face, the suit loaded when the stage opens, and the face's offset, and
 * it rebuilds the whole composition from these with photo::CompositePicture on each change. Stage
 * 2 opens it through CompositePicture, which resets the offset, and the arrow pairs call MoveFace.
 * Next saves the composition shown to doctor.bmp and opens Stage 4; back returns to Stage 2 with
 * its outline cleared.
 */
#include "dialogs/wizard/frmEditDoctorCursor.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/PictureControl.h"
#include "dialogs/wizard/PhotoCutOut.h"
#include "dialogs/wizard/frmDone.h"
#include "dialogs/wizard/frmPartitionPicture.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/windows/MessageBox.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"

namespace bc {
namespace {

constexpr int kWidth = 440;
constexpr int kHeight = 330;
// The composition box: a sunken border of 2 pixels around the drawing area.
constexpr int kBoxLeft = 60;
constexpr int kBoxTop = 96;
constexpr int kBorder = 2;
constexpr const char* kSuitPath = "\\Info\\GlobalReferences\\images\\person\\doctorsuit.bmp";
constexpr const char* kDoctorPath = "\\Info\\GlobalReferences\\images\\person\\doctor.bmp";

} // namespace

frmEditDoctorCursor::frmEditDoctorCursor(LaunchSequence& launch)
    : WizardStage("frmEditDoctorCursor", launch, kWidth, kHeight,
          Texts { "Move the Head Onto the Doctor's Suit", "Stage 3 of 4",
              "Move the face so that it aligns with the doctor's coat. " },
          7, 18)
{
    AddButtonPair(*this, 1, kBackButton, 40, 260, 120, 44);
    AddButtonPair(*this, 3, kNextButton, kWidth - 160, 260, 120, 44);
    AddButtonPair(*this, 5, kUpButton, 262, 100, 64, 40);
    AddButtonPair(*this, 13, kLeftButton, 190, 146, 64, 40);
    AddButtonPair(*this, 15, kRightButton, 334, 146, 64, 40);
    AddButtonPair(*this, 17, kDownButton, 262, 192, 64, 40);
    // The box is the 62 x 126 composition plus 2 pixels on each side: 66 x 130 from (60, 96), with
    // the picture at (62, 98).
    const int w = photo::kDoctorWidth + 2 * kBorder;
    const int h = photo::kDoctorHeight + 2 * kBorder;
    // Two rings, outer first. Top and left are dark (128, then 64 grey) and bottom and right are
    // light (white, then 212, 208, 200), which reads as sunken.
    for (int i = 0; i < kBorder; ++i) {
        const platform::Pixel dark = platform::MakePixel(i == 0 ? 128 : 64, i == 0 ? 128 : 64, i == 0 ? 128 : 64);
        const platform::Pixel light = platform::MakePixel(i == 0 ? 255 : 212, i == 0 ? 255 : 208, i == 0 ? 255 : 200);
        AddBackgroundLine(kBoxLeft + i, kBoxTop + i, kBoxLeft + w - 1 - i, kBoxTop + i, dark);
        AddBackgroundLine(kBoxLeft + i, kBoxTop + i, kBoxLeft + i, kBoxTop + h - 1 - i, dark);
        AddBackgroundLine(kBoxLeft + i, kBoxTop + h - 1 - i, kBoxLeft + w - 1 - i, kBoxTop + h - 1 - i, light);
        AddBackgroundLine(kBoxLeft + w - 1 - i, kBoxTop + i, kBoxLeft + w - 1 - i, kBoxTop + h - 1 - i, light);
    }
    auto composition = std::make_unique<PictureControl>("picComposition", 0,
        platform::RectOfSize(kBoxLeft + kBorder, kBoxTop + kBorder, photo::kDoctorWidth, photo::kDoctorHeight));
    composition->SetTransparentGrey(false);
    m_ptrComposition = &Add(std::move(composition));
    // Until Stage 2 hands over a face, the face is all grey, which the composition treats as
    // transparent.
    m_face = platform::Surface(photo::kFaceSize, photo::kFaceSize);
    m_face.BltColorFill(m_face.Bounds(), photo::kGrey);
}

const platform::Surface* frmEditDoctorCursor::Composition() const
{
    return m_ptrComposition->Picture();
}

void frmEditDoctorCursor::CompositePicture(platform::Surface face)
{
    // Each opening starts the face at (16, 0) on the composition, whatever offset the previous run
    // left.
    m_nDx = 0;
    m_nDy = 0;
    m_face = std::move(face);
    SetEnabled(true);
    Show();
    // The suit is read again on every opening. When the read fails, the report says whether the
    // file exists, and the null suit leaves grey behind the face.
    platform::BitmapResult suit = platform::LoadBitmapFile(kSuitPath);
    if (suit.Ok()) {
        m_ptrSuit = std::make_shared<const platform::Surface>(std::move(suit.surface));
    } else {
        m_ptrSuit.reset();
        ReportFileProblem(g_strGamePath + kSuitPath,
            FileExists(g_strGamePath + kSuitPath) ? "cannot be read as a picture: " + suit.error + "; the face stands alone"
                                                  : "not found; the face stands alone");
    }
    DrawComposition();
}

void frmEditDoctorCursor::MoveFace(int dx, int dy)
{
    // Offsets have no bound: one step up and one left from the start puts the face at (15, -1).
    m_nDx += dx;
    m_nDy += dy;
    DrawComposition();
}

void frmEditDoctorCursor::DrawComposition()
{
    m_ptrComposition->SetPicture(
        std::make_shared<const platform::Surface>(photo::CompositePicture(m_ptrSuit.get(), m_face, m_nDx, m_nDy)));
}

void frmEditDoctorCursor::OnLostFocus(const DialogControl& control)
{
    if (control.Kind() == ControlKind::Picture)
        HighlightButton(-1);
}

void frmEditDoctorCursor::OnPictureButton(int oddIndex)
{
    if (CaptionButton(oddIndex))
        return;
    switch (oddIndex) {
    case 1: {
        // ResetLines runs after GoTo: the photo stays loaded in Stage 2, but the outline starts
        // over.
        frmPartitionPicture& outline = StageWindow<frmPartitionPicture>("frmPartitionPicture");
        GoTo(outline);
        outline.ResetLines();
        return;
    }
    case 3:
        // With no composition nothing is saved. A failed save is only reported, and Stage 4 opens
        // either way.
        if (const platform::Surface* composition = Composition();
            composition && !platform::SaveBitmapFile(kDoctorPath, *composition))
            platform::ShowMessageBox("The photo cursor could not be saved in the game folder.", "Tollyvane");
        GoTo(StageWindow<frmDone>("frmDone"));
        return;
    case 5:
        MoveFace(0, -1);
        return;
    case 13:
        MoveFace(-1, 0);
        return;
    case 15:
        MoveFace(1, 0);
        return;
    case 17:
        MoveFace(0, 1);
        return;
    default:
        return;
    }
}

} // namespace bc
