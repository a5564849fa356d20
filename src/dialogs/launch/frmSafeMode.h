#pragma once

#include "dialogs/launch/QuestionDialog.h"

namespace bc {

// The safe-mode question, shown instead of the prompt after a run that did
// not end in order. "Safe Mode" (chosen at first) turns safe mode on and
// writes it into "GameMode.txt"; "Normal Mode" writes nothing. Either way the
// prompt follows.
class frmSafeMode final : public QuestionDialog {
public:
    explicit frmSafeMode(LaunchSequence& launch);
    void Load();

protected:
    void Accept() override;
};

} // namespace bc
