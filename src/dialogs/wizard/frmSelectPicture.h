#pragma once

#include "dialogs/wizard/WizardStage.h"

#include <string>

namespace bc {

class PictureControl;

// Stage 1 of the photo wizard: the photo is chosen with the desktop's
// open-file dialog and shown small in the preview.
class frmSelectPicture final : public WizardStage {
public:
    static constexpr int kPreviewWidth = 160;
    static constexpr int kPreviewHeight = 120;

    explicit frmSelectPicture(LaunchSequence& launch);

    // The path returned by the open-file dialog; empty until a file is chosen.
    const std::string& ChosenPath() const { return m_strChosenPath; }
    // The open-file dialog; cancel changes nothing. A file that cannot be
    // read as a picture is still the chosen one, with an empty preview and a
    // message saying so.
    void ChoosePhoto();

protected:
    void OnPictureButton(int oddIndex) override;

private:
    std::string m_strChosenPath;
    PictureControl* m_ptrPreview = nullptr;
};

} // namespace bc
