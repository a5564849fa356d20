#pragma once

#include "dialogs/controls/DialogControl.h"
#include "platform/windows/DialogText.h"

#include <string>

namespace bc {

// An option button: a round mark and a caption. Options that share a group
// (the frame around them) exclude each other; the window keeps that rule
// (DialogForm::ChooseOption).
class OptionControl final : public DialogControl {
public:
    OptionControl(std::string name, const platform::Rect& bounds, std::string caption, std::string group,
        const platform::FontSpec& font, platform::Pixel colour);

    const std::string& Caption() const { return m_strCaption; }
    const std::string& Group() const { return m_strGroup; }
    // True when chosen.
    bool Value() const { return m_bValue; }
    void SetValue(bool value);

    void Draw(platform::Surface& target) const override;
    std::string DumpFields() const override;

private:
    std::string m_strCaption;
    std::string m_strGroup;
    platform::FontSpec m_font;
    platform::Pixel m_colour;
    bool m_bValue = false;
};

} // namespace bc
