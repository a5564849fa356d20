/*
 * Stage 2 shows the photo at natural size under a clip and moves it with two scroll bars. The
 * outline is kept as one OutlineRecord per click, in photo pixels, beside one red line control per
 * record, so the two vectors keep the same length. MovePhoto stores the photo's position and
 * re-places every line from it, and clicks are turned back into photo pixels with that same
 * position. Next hands the outline to photo::CutOutFace.
 */
#include "dialogs/wizard/frmPartitionPicture.h"

#include "dialogs/controls/ButtonArt.h"
#include "dialogs/controls/PictureControl.h"
#include "dialogs/controls/ScrollBarControl.h"
#include "dialogs/controls/ShapeControl.h"
#include "dialogs/wizard/WizardPhoto.h"
#include "dialogs/wizard/frmEditDoctorCursor.h"
#include "dialogs/wizard/frmSelectPicture.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/sound/SystemBeep.h"
#include "platform/windows/MessageBox.h"

#include <cmath>

namespace bc {
namespace {

// The photo's view lies inside the window's frame; the photo itself starts at
// the window's left edge, so its first columns lie under the frame.
constexpr int kViewLeft = 4;
constexpr int kPhotoLeft = 0;
constexpr int kBarGap = 4;
constexpr int kBar = ScrollBarControl::kThickness;
constexpr platform::Pixel kLineColour = platform::MakePixel(255, 0, 0);
constexpr const char* kFacePath = "\\Info\\GlobalReferences\\images\\person\\face.bmp";

int RoundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

frmPartitionPicture::frmPartitionPicture(LaunchSequence& launch)
    : WizardStage("frmPartitionPicture", launch, kWidth, kHeight,
          Texts { "Draw Points Around the Face", " Stage 2 of 4",
              "    Locate the face in the picture and click around the edges to form an outline. " },
          7, 14)
{
    // The photo first: everything else lies on top of it.
    auto view = std::make_unique<PictureControl>("picPhoto", 0, platform::RectOfSize(kPhotoLeft, kLabelsHeight, 1, 1));
    view->SetTransparentGrey(false);
    view->SetVisible(false);
    m_ptrPhotoView = &Add(std::move(view));
    AddButtonPair(*this, 1, kBackButton, 16, 78, 110, 40);
    AddButtonPair(*this, 3, kNextButton, 136, 78, 110, 40);
    AddButtonPair(*this, 5, kUndoButton, 256, 78, 110, 40);
    AddButtonPair(*this, 13, kStartOverButton, 376, 78, 130, 40);
    m_ptrHScroll = &Add(std::make_unique<ScrollBarControl>("HScroll1", ScrollBarControl::Orientation::Horizontal,
        platform::RectOfSize(kBarGap, kHeight - kBarGap - kBar, kWidth - kBar - 2 * kBarGap, kBar)));
    m_ptrVScroll = &Add(std::make_unique<ScrollBarControl>("VScroll1", ScrollBarControl::Orientation::Vertical,
        platform::RectOfSize(kWidth - kBarGap - kBar, kLabelsHeight, kBar,
            kHeight - kBarGap - kBar - kBarGap - kLabelsHeight)));
    // The vertical bar counts from below the horizontal bar's height: at 0 the
    // photo stands that much lower than where a layout puts it.
    m_ptrHScroll->SetOnChange([this](int value) { MovePhoto(kPhotoLeft - kScrollStep * value, m_nPhotoTop); });
    m_ptrVScroll->SetOnChange([this](int value) {
        MovePhoto(m_nPhotoLeft, m_ptrHScroll->Bounds().Height() + kLabelsHeight - kScrollStep * value);
    });
    // The clip runs from kViewLeft to the vertical bar's left edge and from below the labels to
    // the horizontal bar's top, so the photo shows only between the bars.
    m_ptrPhotoView->SetClip(platform::Rect { kViewLeft, kLabelsHeight, m_ptrVScroll->Bounds().left, m_ptrHScroll->Bounds().top });
    m_nPhotoLeft = kPhotoLeft;
    m_nPhotoTop = kLabelsHeight;
}

void frmPartitionPicture::LoadImage(const std::string& fileName)
{
    m_ptrPhoto = fileName.empty() ? nullptr : ReadWizardPhoto(fileName).photo;
    m_ptrPhotoView->SetPicture(m_ptrPhoto);
    m_ptrPhotoView->SetVisible(m_ptrPhoto != nullptr);
    LayoutScrollBars();
}

void frmPartitionPicture::LayoutScrollBars()
{
    const int photoWidth = m_ptrPhoto ? m_ptrPhoto->Width() : 0;
    const int photoHeight = m_ptrPhoto ? m_ptrPhoto->Height() : 0;
    // The overhang past the window counts the bar's thickness and becomes the bar range in
    // 20-pixel steps, rounded halves to even. An overhang of 50 gives 2 steps and 70 gives 4; a
    // photo that fits gets range 0 and false.
    const int across = photoWidth + kBar - Width();
    const int down = photoHeight + kBar + kLabelsHeight - Height();
    m_ptrHScroll->Reset(across > 0 ? RoundHalfEven(across / static_cast<double>(kScrollStep)) : 0, across > 0);
    m_ptrVScroll->Reset(down > 0 ? RoundHalfEven(down / static_cast<double>(kScrollStep)) : 0, down > 0);
    MovePhoto(kPhotoLeft, kLabelsHeight);
}

void frmPartitionPicture::MovePhoto(int left, int top)
{
    m_nPhotoLeft = left;
    m_nPhotoTop = top;
    m_ptrPhotoView->MoveTo(left, top);
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        PlaceLine(i);
}

void frmPartitionPicture::PlaceLine(std::size_t index)
{
    const photo::OutlineRecord& record = m_outline[index];
    m_lines[index]->SetLine(m_nPhotoLeft + record.x1, m_nPhotoTop + record.y1, m_nPhotoLeft + record.x2,
        m_nPhotoTop + record.y2);
}

void frmPartitionPicture::ResetLines()
{
    while (!m_lines.empty())
        RemoveLastLine();
}

void frmPartitionPicture::RemoveLastLine()
{
    RemoveControl(m_lines.back());
    m_lines.pop_back();
    m_outline.pop_back();
}

void frmPartitionPicture::AddPoint(int x, int y)
{
    // The limit counts records, so once 99 points are taken every further click adds nothing.
    if (static_cast<int>(m_outline.size()) >= kMaxPoints)
        return;
    // x1, y1 is the new point and x2, y2 the point before it, so each line joins a point to its
    // predecessor. The first record repeats its own point, giving a zero-length line.
    photo::OutlineRecord record { x, y, x, y };
    if (!m_outline.empty()) {
        record.x2 = m_outline.back().x1;
        record.y2 = m_outline.back().y1;
    }
    m_outline.push_back(record);
    auto line = std::make_unique<ShapeControl>(
        "PolygonLine(" + std::to_string(m_outline.size()) + ")", ShapeControl::Shape::Line, platform::Rect {});
    line->SetEdge(kLineColour, 2);
    m_lines.push_back(&Add(std::move(line)));
    PlaceLine(m_lines.size() - 1);
}

void frmPartitionPicture::UndoPoint()
{
    // At one or two points everything goes, so an undo never leaves a single point. With no points
    // ResetLines does nothing, so RemoveLastLine is never called on empty vectors.
    if (m_outline.size() <= 2)
        ResetLines();
    else
        RemoveLastLine();
}

void frmPartitionPicture::CutOutFace()
{
    if (!m_ptrPhoto) {
        platform::SystemBeep();
        return;
    }
    // A failed save of face.bmp is only reported; Stage 3 still receives the face.
    platform::Surface face = photo::CutOutFace(*m_ptrPhoto, m_outline);
    if (!platform::SaveBitmapFile(kFacePath, face))
        platform::ShowMessageBox("The face could not be saved in the game folder.", "Tollyvane");
    Hide();
    StageWindow<frmEditDoctorCursor>("frmEditDoctorCursor").CompositePicture(std::move(face));
}

void frmPartitionPicture::OnPictureButton(int oddIndex)
{
    if (CaptionButton(oddIndex))
        return;
    switch (oddIndex) {
    case 1:
        GoTo(StageWindow<frmSelectPicture>("frmSelectPicture"));
        return;
    case 3:
        CutOutFace();
        return;
    case 5:
        UndoPoint();
        return;
    case 13:
        ResetLines();
        return;
    default:
        return;
    }
}

void frmPartitionPicture::OnControlDown(DialogControl& control, int x, int y)
{
    // The click position minus the photo's current left and top gives photo pixels, so a click on
    // a scrolled photo lands on the right pixel.
    if (&control == m_ptrPhotoView)
        AddPoint(x - m_nPhotoLeft, y - m_nPhotoTop);
    else if (&control == m_ptrHScroll || &control == m_ptrVScroll)
        static_cast<ScrollBarControl&>(control).Press(x, y);
}

} // namespace bc
