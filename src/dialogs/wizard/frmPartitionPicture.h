#pragma once

#include "dialogs/wizard/PhotoCutOut.h"
#include "dialogs/wizard/WizardStage.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class PictureControl;
class ScrollBarControl;
class ShapeControl;

// Stage 2 of the photo wizard: the photo at its natural size, scrolled with
// two bars; each click on it adds an outline point and a line to the point
// before; "next" cuts the face out along the outline into face.bmp.
class frmPartitionPicture final : public WizardStage {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 520;
    // The heading, the instruction line and the band behind the buttons.
    static constexpr int kLabelsHeight = 128;
    static constexpr int kScrollStep = 20;
    static constexpr int kMaxPoints = 99;

    explicit frmPartitionPicture(LaunchSequence& launch);

    // The photo at the path into the view, the bars laid out again. A path
    // that cannot be read (or none) leaves the view empty.
    void LoadImage(const std::string& fileName);
    // Every outline line off the window; no points.
    void ResetLines();
    // A point of the outline at photo pixel (x, y); none beyond the 99th.
    void AddPoint(int x, int y);
    // The last point taken back: one point or two go together, leaving none.
    void UndoPoint();
    // "next": the face cut out and written, Stage 3 opened. Without a photo
    // nothing is written and the window stays.
    void CutOutFace();

    const std::vector<photo::OutlineRecord>& Outline() const { return m_outline; }
    // Number of points plus one.
    int PointCounter() const { return static_cast<int>(m_outline.size()) + 1; }
    const platform::Surface* Photo() const { return m_ptrPhoto.get(); }
    int PhotoLeft() const { return m_nPhotoLeft; }
    int PhotoTop() const { return m_nPhotoTop; }

protected:
    void OnPictureButton(int oddIndex) override;
    void OnControlDown(DialogControl& control, int x, int y) override;

private:
    void LayoutScrollBars();
    void MovePhoto(int left, int top);
    void PlaceLine(std::size_t index);
    void RemoveLastLine();

    std::shared_ptr<const platform::Surface> m_ptrPhoto;
    PictureControl* m_ptrPhotoView = nullptr;
    ScrollBarControl* m_ptrHScroll = nullptr;
    ScrollBarControl* m_ptrVScroll = nullptr;
    int m_nPhotoLeft = 0;
    int m_nPhotoTop = 0;
    std::vector<photo::OutlineRecord> m_outline;
    std::vector<ShapeControl*> m_lines;
};

} // namespace bc
