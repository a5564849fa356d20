#pragma once

#include "dialogs/controls/DialogForm.h"

#include <string>

namespace bc {

class LaunchSequence;

// What the photo wizard's four windows share: black, with light yellow text
// and a heavy heading, the frame and caption buttons of the launch windows,
// made once and then only hidden and shown. Every way out leads back to the
// launch prompt.
class WizardStage : public DialogForm {
public:
    struct Texts {
        const char* caption;
        const char* heading;
        const char* text;
    };

    // The caption buttons are the pairs from captionFirst on (minimise, beep,
    // close); lastPicture is the last index of the window's pictures.
    WizardStage(std::string name, LaunchSequence& launch, int width, int height, const Texts& texts, int captionFirst,
        int lastPicture);

    // The shared look: frame, caption buttons, pairs aligned, nothing lit.
    void Load();

protected:
    LaunchSequence& Launch() { return m_launch; }
    // Minimise, beep and close; false for the window's own buttons.
    bool CaptionButton(int oddIndex);
    // Closing: hidden, disabled, the launch prompt shown.
    virtual void Close();
    // This window hidden and the other shown and enabled.
    void GoTo(DialogForm& next);
    void ShowPrompt();
    void OnDesktopClose() override { Close(); }

    // The stage windows of this launch, made when first asked for.
    template <typename Stage>
    Stage& StageWindow(const char* name);

private:
    LaunchSequence& m_launch;
    int m_nCaptionFirst;
    int m_nLastPicture;
};

inline constexpr platform::Pixel kLightYellow = platform::MakePixel(255, 255, 192);

// The wizard's windows are made by name by the launch sequence (the prompt
// opens the first); the program registers them before it makes the sequence.
void RegisterPhotoWizard();

} // namespace bc
