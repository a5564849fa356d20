/*
 * Implements a scroll bar that holds a value in 0..max, places a thumb to match and turns presses
 * into steps. Press works out where along the bar the press lands and calls SetValue, which
 * clamps, calls Changed and then the listener. Reset sets the range and the value without the
 * listener. ThumbRect is shared by Press and Draw, so clicks and painting agree on where the thumb
 * is.
 */
#include "dialogs/controls/ScrollBarControl.h"

#include "dialogs/controls/DialogPaint.h"

#include <algorithm>

namespace bc {
namespace {

constexpr platform::Pixel kTrack = platform::MakePixel(224, 224, 224);
constexpr platform::Pixel kFace = platform::MakePixel(192, 192, 192);
constexpr platform::Pixel kShade = platform::MakePixel(64, 64, 64);
constexpr platform::Pixel kDisabled = platform::MakePixel(160, 160, 160);

} // namespace

ScrollBarControl::ScrollBarControl(std::string name, Orientation orientation, const platform::Rect& bounds)
    : DialogControl(std::move(name), ControlKind::Bar, bounds), m_orientation(orientation)
{
}

void ScrollBarControl::Reset(int max, bool enabled)
{
    // A negative max becomes 0, which leaves the bar a single value.
    m_nMax = std::max(max, 0);
    m_bEnabled = enabled;
    m_nValue = 0;
    Changed();
}

void ScrollBarControl::SetValue(int value)
{
    // Clamping comes before the equality check, so a step past either end changes nothing and the
    // listener is not called.
    value = std::clamp(value, 0, m_nMax);
    if (value == m_nValue)
        return;
    m_nValue = value;
    Changed();
    // The listener runs after Changed and receives the clamped value.
    if (m_onChange)
        m_onChange(value);
}

platform::Rect ScrollBarControl::ThumbRect() const
{
    const platform::Rect& box = Bounds();
    const bool horizontal = m_orientation == Orientation::Horizontal;
    const int length = horizontal ? box.Width() : box.Height();
    // The track is the length between the two square arrow buttons, never negative; the thumb is
    // as long as an arrow unless the track is shorter.
    const int track = std::max(length - 2 * kThickness, 0);
    const int thumb = std::min(kThickness, track);
    // E.g. a 200-pixel bar gives track 166 and thumb 17; with max 10 and value 5 the offset is
    // (166-17)*5/10 = 74 in integer division. Max 0 keeps the thumb at the track's start.
    const int offset = m_nMax > 0 ? (track - thumb) * m_nValue / m_nMax : 0;
    if (horizontal)
        return platform::RectOfSize(box.left + kThickness + offset, box.top, thumb, box.Height());
    return platform::RectOfSize(box.left, box.top + kThickness + offset, box.Width(), thumb);
}

void ScrollBarControl::Press(int x, int y)
{
    if (!m_bEnabled || !Visible())
        return;
    const platform::Rect& box = Bounds();
    const bool horizontal = m_orientation == Orientation::Horizontal;
    const int along = horizontal ? x - box.left : y - box.top;
    const int length = horizontal ? box.Width() : box.Height();
    const platform::Rect thumb = ThumbRect();
    const int thumbStart = horizontal ? thumb.left - box.left : thumb.top - box.top;
    const int thumbEnd = horizontal ? thumb.right - box.left : thumb.bottom - box.top;
    // The tests run in order, so the arrows win over the thumb where they overlap on a short bar;
    // a press on the thumb itself changes nothing here.
    if (along < kThickness)
        SetValue(m_nValue - 1);
    else if (along >= length - kThickness)
        SetValue(m_nValue + 1);
    else if (along < thumbStart)
        SetValue(m_nValue - kPage);
    else if (along >= thumbEnd)
        SetValue(m_nValue + kPage);
}

void ScrollBarControl::Draw(platform::Surface& target) const
{
    if (!Visible())
        return;
    const platform::Rect& box = Bounds();
    dialog_paint::FillRect(target, box, kTrack);
    const bool horizontal = m_orientation == Orientation::Horizontal;
    const platform::Rect first = horizontal ? platform::RectOfSize(box.left, box.top, kThickness, box.Height())
                                            : platform::RectOfSize(box.left, box.top, box.Width(), kThickness);
    const platform::Rect last = horizontal
        ? platform::RectOfSize(box.right - kThickness, box.top, kThickness, box.Height())
        : platform::RectOfSize(box.left, box.bottom - kThickness, box.Width(), kThickness);
    const platform::Pixel mark = m_bEnabled ? kShade : kDisabled;
    for (const platform::Rect& arrow : { first, last }) {
        dialog_paint::FillRect(target, arrow, kFace);
        // A small triangle pointing away from the track.
        const bool back = &arrow == &first;
        const int cx = (arrow.left + arrow.right) / 2;
        const int cy = (arrow.top + arrow.bottom) / 2;
        // Each pass k draws a line of 2k+1 pixels one step further from the tip, so the four lines
        // form a triangle whose tip lies two pixels from the arrow's centre.
        for (int k = 0; k < 4; ++k) {
            if (horizontal) {
                const int x = back ? cx - 2 + k : cx + 2 - k;
                dialog_paint::DrawLine(target, x, cy - k, x, cy + k, mark);
            } else {
                const int y = back ? cy - 2 + k : cy + 2 - k;
                dialog_paint::DrawLine(target, cx - k, y, cx + k, y, mark);
            }
        }
    }
    // A disabled bar shows no thumb, only the grey arrow marks over the track.
    if (m_bEnabled)
        dialog_paint::FillRect(target, ThumbRect(), kFace);
}

std::string ScrollBarControl::DumpFields() const
{
    // E.g. " value=3 max=10 enabled=1".
    return " value=" + std::to_string(m_nValue) + " max=" + std::to_string(m_nMax) + " enabled=" + (m_bEnabled ? "1" : "0");
}

} // namespace bc
