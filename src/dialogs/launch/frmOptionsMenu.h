#pragma once

#include "dialogs/launch/QuestionDialog.h"

namespace bc {

// The game options: difficulty, the child's photo as the pointer, and the
// reset of the saved game. OK keeps the choices for this launch only: the
// prompt writes the settings files when the game starts. "Yes" resets the
// saved game at once.
class frmOptionsMenu final : public QuestionDialog {
public:
    explicit frmOptionsMenu(LaunchSequence& launch);
    void Load();
    // The difficulty and photo options from the settings read at launch.
    void Preset();

protected:
    void Accept() override;
    void OnLabelClick(LabelControl& label) override;
};

} // namespace bc
