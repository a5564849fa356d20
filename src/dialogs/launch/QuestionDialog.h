#pragma once

#include "dialogs/controls/DialogForm.h"

namespace bc {

class LaunchSequence;

// The small questions of the launch (the age, the game options, safe mode):
// an OK button as Picture1(1) and (2), and the caption buttons minimise (3,
// 4), beep (5, 6) and close (7, 8). OK and close both accept the choice.
class QuestionDialog : public DialogForm {
public:
    QuestionDialog(std::string name, LaunchSequence& launch, int width, int height);

protected:
    // OK, close, or closing from the desktop.
    virtual void Accept() = 0;
    // Places the caption buttons, aligns the pairs, resets the highlights and
    // draws the frame: the shared part of each question's load.
    void LoadLook();
    void OnPictureButton(int oddIndex) override;
    void OnDesktopClose() override { Accept(); }
    LaunchSequence& Launch() { return m_launch; }

private:
    LaunchSequence& m_launch;
};

} // namespace bc
