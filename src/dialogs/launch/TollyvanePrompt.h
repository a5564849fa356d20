#pragma once

#include "dialogs/controls/DialogForm.h"

namespace bc {

class LaunchSequence;

// The launch prompt: play, the photo wizard, the game options and the
// purchase page, the three caption buttons and the maker's links. Its load
// keeps a second copy of the program off the game folder and reads the
// settings; play stores them and hands over to the game.
class TollyvanePrompt final : public DialogForm {
public:
    static constexpr int kWidth = 411;
    static constexpr int kHeight = 556;

    explicit TollyvanePrompt(LaunchSequence& launch);

    // May end the program (another copy holds the game folder).
    void Load();
    // Play: the age question first when it was never answered, else the game.
    void btnNormal_Click();
    // Hands over to the game: the role model off, the options saved (safe
    // mode plays "Easy"), the prompt hidden, the game to start.
    void processGameState();

protected:
    void OnPictureButton(int oddIndex) override;
    void OnLabelClick(LabelControl& label) override;
    void OnDesktopClose() override;

private:
    LaunchSequence& m_launch;
};

} // namespace bc
