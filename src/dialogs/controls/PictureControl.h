#pragma once

#include "dialogs/controls/DialogControl.h"

#include <memory>
#include <optional>
#include <string>

namespace bc {

// A picture box. In a picture array (the windows' Picture1(N) buttons) it
// carries its index. With no picture it is drawn as a plain button showing a
// word, so that a window whose art is missing stays usable.
class PictureControl final : public DialogControl {
public:
    enum class Fit {
        Natural, // the control takes the picture's size
        Stretch, // the picture is stretched over the control, which keeps its size
    };

    // index 0 makes a lone picture named arrayName; otherwise "arrayName(index)".
    PictureControl(const std::string& arrayName, int index, const platform::Rect& bounds);

    int Index() const { return m_nIndex; }
    // Null clears it; with Fit::Natural the control takes the picture's size.
    void SetPicture(std::shared_ptr<const platform::Surface> picture);
    const platform::Surface* Picture() const { return m_ptrPicture.get(); }
    void SetFit(Fit fit);
    // Pixels equal to the picture's colour key let the window show through
    // (on by default).
    void SetTransparentGrey(bool transparent);
    // What the plain button shows when there is no picture.
    void SetFallback(std::string word, bool highlighted);
    // Only the part inside the clip (window pixels) shows and takes clicks: a
    // picture larger than its view, scrolled. Pictures at their natural size only.
    void SetClip(std::optional<platform::Rect> clip);

    bool HitTest(int x, int y) const override;
    void Draw(platform::Surface& target) const override;

    static std::string NameOf(const std::string& arrayName, int index);

private:
    int m_nIndex;
    std::shared_ptr<const platform::Surface> m_ptrPicture;
    Fit m_fit = Fit::Natural;
    bool m_bTransparentGrey = true;
    std::string m_strWord;
    bool m_bHighlighted = false;
    std::optional<platform::Rect> m_clip;
};

} // namespace bc
