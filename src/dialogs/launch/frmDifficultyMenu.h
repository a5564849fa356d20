#pragma once

#include "dialogs/launch/QuestionDialog.h"

namespace bc {

// The age question, asked once when play is first pressed: the child's age
// group gives the difficulty, "DialogMode.txt" remembers that it was asked,
// and the game starts.
class frmDifficultyMenu final : public QuestionDialog {
public:
    explicit frmDifficultyMenu(LaunchSequence& launch);
    void Load();

protected:
    void Accept() override;
};

} // namespace bc
