#pragma once

#include "dialogs/controls/DialogControl.h"
#include "platform/windows/DialogText.h"

#include <string>

namespace bc {

// A frame: an etched line around a group of options, with its caption set
// into the top line. The options inside name the frame as their group.
class FrameControl final : public DialogControl {
public:
    FrameControl(std::string name, const platform::Rect& bounds, std::string caption, const platform::FontSpec& font,
        platform::Pixel colour);

    const std::string& Caption() const { return m_strCaption; }
    // A frame lies behind its options: the pointer over its empty inside is over the window.
    bool HitTest(int, int) const override { return false; }
    void Draw(platform::Surface& target) const override;

private:
    std::string m_strCaption;
    platform::FontSpec m_font;
    platform::Pixel m_colour;
};

} // namespace bc
