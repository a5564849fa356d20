#pragma once

#include "dialogs/wizard/WizardStage.h"

namespace bc {

// Stage 4 of the photo wizard: the photo cursor is turned on, whether the
// parent finishes or closes the window.
class frmDone final : public WizardStage {
public:
    explicit frmDone(LaunchSequence& launch);

protected:
    void OnPictureButton(int oddIndex) override;
    void Close() override;
};

} // namespace bc
