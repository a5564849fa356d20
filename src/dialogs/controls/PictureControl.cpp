/*
 * Implements a picture box that paints a shared surface, or a plain button with a fallback word
 * when it has none. Fit decides whether the control takes the picture's size (Natural, applied in
 * SetPicture) or the picture is stretched to the bounds. The optional clip limits both drawing and
 * hit-testing. The other setters store their value and call Changed.
 */
#include "dialogs/controls/PictureControl.h"

#include "dialogs/controls/DialogPaint.h"

#include <algorithm>

namespace bc {

std::string PictureControl::NameOf(const std::string& arrayName, int index)
{
    // Index 0 or below gives the bare array name; e.g. ("Picture1", 3) gives "Picture1(3)".
    return index > 0 ? arrayName + "(" + std::to_string(index) + ")" : arrayName;
}

PictureControl::PictureControl(const std::string& arrayName, int index, const platform::Rect& bounds)
    : DialogControl(NameOf(arrayName, index), ControlKind::Picture, bounds), m_nIndex(index)
{
}

void PictureControl::SetPicture(std::shared_ptr<const platform::Surface> picture)
{
    m_ptrPicture = std::move(picture);
    // The resize happens only here, so a later SetFit(Natural) does not resize to a picture
    // already set.
    if (m_ptrPicture && m_fit == Fit::Natural)
        SetBounds(platform::RectOfSize(Bounds().left, Bounds().top, m_ptrPicture->Width(), m_ptrPicture->Height()));
    Changed();
}

void PictureControl::SetFit(Fit fit)
{
    m_fit = fit;
    Changed();
}

void PictureControl::SetTransparentGrey(bool transparent)
{
    m_bTransparentGrey = transparent;
    Changed();
}

void PictureControl::SetFallback(std::string word, bool highlighted)
{
    m_strWord = std::move(word);
    m_bHighlighted = highlighted;
    Changed();
}

void PictureControl::SetClip(std::optional<platform::Rect> clip)
{
    m_clip = clip;
    Changed();
}

bool PictureControl::HitTest(int x, int y) const
{
    // The clip is half-open: a point on its right or bottom edge counts as outside.
    if (m_clip && (x < m_clip->left || x >= m_clip->right || y < m_clip->top || y >= m_clip->bottom))
        return false;
    return DialogControl::HitTest(x, y);
}

void PictureControl::Draw(platform::Surface& target) const
{
    if (!Visible())
        return;
    if (!m_ptrPicture) {
        dialog_paint::DrawPlainButton(target, Bounds(), m_strWord, m_bHighlighted);
        return;
    }
    // The clip is honoured only at natural size; a stretched picture with a clip is drawn over its
    // whole destination.
    if (m_clip && m_fit == Fit::Natural) {
        // Only the visible part is copied, however large the picture.
        const platform::Rect& box = Bounds();
        const int left = std::max(box.left, m_clip->left);
        const int top = std::max(box.top, m_clip->top);
        // The copied part is the overlap of the picture, placed at the box's top-left, and the
        // clip; e.g. box left 10, picture 200 wide and clip 50..100 copy source columns 40..90 to
        // window x 50.
        const int right = std::min({ box.left + m_ptrPicture->Width(), m_clip->right });
        const int bottom = std::min({ box.top + m_ptrPicture->Height(), m_clip->bottom });
        if (left < right && top < bottom)
            target.BltFast(left, top, *m_ptrPicture,
                platform::Rect { left - box.left, top - box.top, right - box.left, bottom - box.top },
                m_bTransparentGrey ? platform::ColourKey::Honour : platform::ColourKey::Ignore);
        return;
    }
    const platform::Rect source = m_ptrPicture->Bounds();
    const platform::Rect dest = m_fit == Fit::Stretch
        ? Bounds()
        : platform::RectOfSize(Bounds().left, Bounds().top, source.Width(), source.Height());
    // Button pictures carry the grey as their colour key (ButtonArt.h).
    target.Blt(dest, *m_ptrPicture, source, m_bTransparentGrey ? platform::ColourKey::Honour : platform::ColourKey::Ignore);
}

} // namespace bc
