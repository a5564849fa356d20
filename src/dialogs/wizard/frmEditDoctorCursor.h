#pragma once

#include "dialogs/wizard/WizardStage.h"
#include "platform/pictures/Surface.h"

#include <memory>

namespace bc {

class PictureControl;

// Stage 3 of the photo wizard: the face is moved onto the doctor's suit with
// four buttons; "next" writes the composition as the photo cursor's picture.
class frmEditDoctorCursor final : public WizardStage {
public:
    explicit frmEditDoctorCursor(LaunchSequence& launch);

    // Opens the stage with the face at its start on the suit.
    void CompositePicture(platform::Surface face);
    // Moves the face by a pixel and draws the composition again.
    void MoveFace(int dx, int dy);

    int dx() const { return m_nDx; }
    int dy() const { return m_nDy; }
    const platform::Surface* Composition() const;

protected:
    void OnPictureButton(int oddIndex) override;
    // A picture losing the focus takes every highlight away: pressing one
    // arrow and then another leaves none lit.
    void OnLostFocus(const DialogControl& control) override;

private:
    void DrawComposition();

    platform::Surface m_face;
    std::shared_ptr<const platform::Surface> m_ptrSuit;
    PictureControl* m_ptrComposition = nullptr;
    int m_nDx = 0;
    int m_nDy = 0;
};

} // namespace bc
