/*
 * Paints a frame control: an etched rectangle whose top edge runs through the middle of the
 * caption's height, then the caption over a patch filled with the colour already under it. Draw
 * reads the bounds afresh at each call and keeps nothing between calls.
 */
#include "dialogs/controls/FrameControl.h"

#include "dialogs/controls/DialogPaint.h"

namespace bc {

FrameControl::FrameControl(std::string name, const platform::Rect& bounds, std::string caption,
    const platform::FontSpec& font, platform::Pixel colour)
    : DialogControl(std::move(name), ControlKind::Frame, bounds)
    , m_strCaption(std::move(caption))
    , m_font(font)
    , m_colour(colour)
{
}

void FrameControl::Draw(platform::Surface& target) const
{
    if (!Visible())
        return;
    using dialog_paint::FillRect;
    using platform::Rect;
    const Rect& box = Bounds();
    const platform::TextSize caption = platform::MeasureText(m_strCaption, m_font);
    // The top line runs half the caption's height below the box's top, so the caption straddles
    // it; e.g. a 14-pixel-tall caption with the box top at 100 puts the line at y 107.
    const int lineY = box.top + caption.height / 2;
    const platform::Pixel shadow = platform::MakePixel(128, 128, 128);
    const platform::Pixel light = platform::MakePixel(255, 255, 255);
    // An etched edge: a dark line with a light one just inside and below it.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 1 shifts every edge one pixel right and down, so the light copy lands just inside
        // and below the dark one.
        const int d = pass;
        const platform::Pixel colour = pass == 0 ? shadow : light;
        FillRect(target, Rect { box.left + d, lineY + d, box.right - 1, lineY + d + 1 }, colour);
        FillRect(target, Rect { box.left + d, lineY + d, box.left + d + 1, box.bottom - 1 }, colour);
        FillRect(target, Rect { box.left + d, box.bottom - 2 + d, box.right - 1 + d, box.bottom - 1 + d }, colour);
        FillRect(target, Rect { box.right - 2 + d, lineY + d, box.right - 1 + d, box.bottom - 1 + d }, colour);
    }
    if (m_strCaption.empty())
        return;
    // The caption sits on the window's own colour, cut into the top line.
    const Rect captionRect = platform::RectOfSize(box.left + 8, box.top, caption.width + 4, caption.height);
    // The colour under the caption's top-left corner is read from the surface after the lines are
    // drawn; if the surface gives none, no patch is filled and the caption is drawn straight over
    // the line.
    const std::optional<platform::Pixel> back = target.GetPixel(captionRect.left, captionRect.top);
    if (back)
        FillRect(target, captionRect, *back);
    platform::DrawText(target, Rect { captionRect.left + 2, captionRect.top, box.right - 4, captionRect.bottom }, m_strCaption,
        m_font, m_colour, platform::TextAlign::Left, platform::TextWrap::None);
}

} // namespace bc
