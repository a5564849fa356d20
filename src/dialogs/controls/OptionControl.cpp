/*
 * Paints an option button: a white round mark with a dark edge, a black dot inside it when chosen,
 * and the caption to its right, centred vertically. SetValue changes only this control's own flag
 * and calls Changed when it differs; nothing here clears the other options of the group.
 */
#include "dialogs/controls/OptionControl.h"

#include "dialogs/controls/DialogPaint.h"

#include <algorithm>

namespace bc {

OptionControl::OptionControl(std::string name, const platform::Rect& bounds, std::string caption, std::string group,
    const platform::FontSpec& font, platform::Pixel colour)
    : DialogControl(std::move(name), ControlKind::Option, bounds)
    , m_strCaption(std::move(caption))
    , m_strGroup(std::move(group))
    , m_font(font)
    , m_colour(colour)
{
}

void OptionControl::SetValue(bool value)
{
    if (value == m_bValue)
        return;
    m_bValue = value;
    Changed();
}

void OptionControl::Draw(platform::Surface& target) const
{
    if (!Visible())
        return;
    const platform::Rect& box = Bounds();
    // The mark grows with the caption's size, as far as the control allows.
    const int mark = std::clamp(platform::FontPixels(m_font.points) * 2 / 3, 12, std::max(12, box.Height()));
    const platform::Rect markRect = platform::RectOfSize(box.left + 2, box.top + (box.Height() - mark) / 2, mark, mark);
    dialog_paint::DrawRoundedRect(target, markRect, mark / 2, platform::MakePixel(255, 255, 255),
        platform::MakePixel(64, 64, 64));
    if (m_bValue) {
        // The dot is half the mark less one, at least 4 pixels; a 16-pixel mark gives a 7-pixel
        // dot, placed (16-7)/2 = 4 pixels in from the mark's corner.
        const int dot = std::max(4, mark / 2 - 1);
        const platform::Rect dotRect = platform::RectOfSize(markRect.left + (mark - dot) / 2,
            markRect.top + (mark - dot) / 2, dot, dot);
        dialog_paint::DrawRoundedRect(target, dotRect, dot / 2, platform::MakePixel(0, 0, 0), platform::MakePixel(0, 0, 0));
    }
    const platform::TextSize size = platform::MeasureText(m_strCaption, m_font);
    // The caption starts six pixels right of the mark and runs unwrapped to the control's right
    // edge.
    const int textLeft = markRect.right + 6;
    platform::DrawText(target, platform::Rect { textLeft, box.top + (box.Height() - size.height) / 2, box.right, box.bottom },
        m_strCaption, m_font, m_colour, platform::TextAlign::Left, platform::TextWrap::None);
}

std::string OptionControl::DumpFields() const
{
    return std::string(" value=") + (m_bValue ? "1" : "0");
}

} // namespace bc
