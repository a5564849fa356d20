/*
 * Scales changed rectangles of a 4-byte-per-pixel picture into a letterbox in a target area. The
 * constructor fills one table per axis that gives each box column or row its first source pixel
 * and the weight of the next. TargetOf widens a changed rectangle and maps it to the target pixels
 * that read it, and Scale fills only those from the tables, so a part scaled alone matches the
 * whole.
 */
#include "platform/windows/PictureScaler.h"

#include <algorithm>
#include <cstring>

namespace bc::platform {
namespace {

// Gives the ceiling of the quotient for either sign when the denominator is positive: 7 / 2 gives
// 4, and -7 / 2 gives -3.
std::int64_t CeilDivide(std::int64_t numerator, std::int64_t denominator)
{
    return numerator >= 0 ? (numerator + denominator - 1) / denominator : -((-numerator) / denominator);
}

// Nearest neighbour: target pixel t of size targetSize shows source pixel
// floor(t * sourceSize / targetSize), the same rule the pointer is mapped back by.
void NearestAxis(int sourceSize, int targetSize, std::vector<int>& source, std::vector<std::uint32_t>& weight)
{
    // Weights stay zero, so Scale never mixes here. For 320 source pixels over 960 target pixels,
    // t = 5 gives 1600 / 960 = 1.
    source.resize(static_cast<std::size_t>(targetSize));
    weight.assign(static_cast<std::size_t>(targetSize), 0);
    for (int t = 0; t < targetSize; ++t)
        source[static_cast<std::size_t>(t)] = static_cast<int>(std::int64_t { t } * sourceSize / targetSize);
}

// Linear: the centre of target pixel t lies at (t + 0.5) * sourceSize / targetSize
// - 0.5 in source pixels, between a pixel and the next, in 16.16 fixed point.
void LinearAxis(int sourceSize, int targetSize, std::vector<int>& source, std::vector<std::uint32_t>& weight)
{
    source.resize(static_cast<std::size_t>(targetSize));
    weight.resize(static_cast<std::size_t>(targetSize));
    for (int t = 0; t < targetSize; ++t) {
        // Doubling both numerator and denominator keeps the half pixel exact, and 32768 is one
        // half in 16.16. For 320 source pixels over 640, t = 1 gives 3 * 320 * 65536 / 1280 -
        // 32768 = 16384: pixel 0, with next weight 16384 >> 8 = 64, a quarter.
        std::int64_t at = (std::int64_t { 2 * t + 1 } * sourceSize << 16) / (2 * std::int64_t { targetSize }) - 32768;
        int first = static_cast<int>(at >> 16);
        std::uint32_t next = static_cast<std::uint32_t>((at & 0xFFFF) >> 8);
        // Centres left of the first source centre show pixel 0 unmixed; in the example above, t =
        // 0 gives -16384.
        if (at < 0) {
            first = 0;
            next = 0;
        }
        // The last source pixel has no next one, and a zero weight keeps Scale from reading past
        // it.
        if (first >= sourceSize - 1) {
            first = sourceSize - 1;
            next = 0;
        }
        source[static_cast<std::size_t>(t)] = first;
        weight[static_cast<std::size_t>(t)] = next;
    }
}

// a and b mixed, weight / 256 of b; the fourth byte is not a colour.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight)
{
    // Because keep + weight = 256, each channel's sum is at most 255 * 256, which fits in the 16
    // bits between blue and red, so red and blue can share one multiply. With weight 64, red 200
    // and red 100 give (200 * 192 + 100 * 64) >> 8 = 175.
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const std::uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return redBlue | green;
}

} // namespace

PictureScaler::PictureScaler(int pictureWidth, int pictureHeight, const Letterbox& box, ScaleMode mode)
    : m_pictureWidth(pictureWidth), m_pictureHeight(pictureHeight), m_box(box), m_mode(mode)
{
    // Empty tables make TargetOf return nothing, so Scale then writes nothing.
    if (box.Width() <= 0 || box.Height() <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return;
    if (mode == ScaleMode::Sharp || (box.Width() == pictureWidth && box.Height() == pictureHeight)) {
        NearestAxis(pictureWidth, box.Width(), m_sourceX, m_weightX);
        NearestAxis(pictureHeight, box.Height(), m_sourceY, m_weightY);
    } else {
        LinearAxis(pictureWidth, box.Width(), m_sourceX, m_weightX);
        LinearAxis(pictureHeight, box.Height(), m_sourceY, m_weightY);
    }
}

Rect PictureScaler::TargetOf(const Rect& changed) const
{
    if (m_sourceX.empty() || changed.IsEmpty())
        return Rect {};
    // Smooth target pixels also read the next source pixel, and one target
    // pixel can start several source pixels before the one it is nearest.
    int margin = 0;
    const bool oneToOne = m_box.Width() == m_pictureWidth && m_box.Height() == m_pictureHeight;
    // A 640 by 480 picture smoothed into a 1280 by 960 box gets margin 1 + max(1, 1) = 2.
    if (m_mode == ScaleMode::Smooth && !oneToOne)
        margin = 1
            + static_cast<int>(std::max(
                CeilDivide(m_pictureWidth, m_box.Width()), CeilDivide(m_pictureHeight, m_box.Height())));
    const std::int64_t left = std::max(changed.left - margin, 0);
    const std::int64_t right = std::min(changed.right + margin, m_pictureWidth);
    const std::int64_t top = std::max(changed.top - margin, 0);
    const std::int64_t bottom = std::min(changed.bottom + margin, m_pictureHeight);
    // The ceiling gives the first target pixel whose source pixel, floor(t * S / T), lies on or
    // past the edge, which keeps right and bottom exclusive. With margin 2, changed left 10
    // becomes 8, then 8 * 1280 / 640 = 16.
    Rect target { static_cast<int>(CeilDivide(left * m_box.Width(), m_pictureWidth)),
        static_cast<int>(CeilDivide(top * m_box.Height(), m_pictureHeight)),
        static_cast<int>(CeilDivide(right * m_box.Width(), m_pictureWidth)),
        static_cast<int>(CeilDivide(bottom * m_box.Height(), m_pictureHeight)) };
    target.left = std::clamp(target.left, 0, m_box.Width()) + m_box.X();
    target.right = std::clamp(target.right, 0, m_box.Width()) + m_box.X();
    target.top = std::clamp(target.top, 0, m_box.Height()) + m_box.Y();
    target.bottom = std::clamp(target.bottom, 0, m_box.Height()) + m_box.Y();
    return target.IsEmpty() ? Rect {} : target;
}

Rect PictureScaler::Scale(const std::uint8_t* pixels, int pitch, const Rect& changed, const LockedPixels& target) const
{
    const Rect area = TargetOf(changed);
    if (area.IsEmpty())
        return area;
    auto sourceRow = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    };
    const bool oneToOne = m_box.Width() == m_pictureWidth && m_box.Height() == m_pictureHeight;
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t boxY = static_cast<std::size_t>(y - m_box.Y());
        const int sourceY = m_sourceY[boxY];
        auto* out = reinterpret_cast<std::uint32_t*>(target.Row(y));
        const std::uint32_t* upper = sourceRow(sourceY);
        if (oneToOne) {
            std::memcpy(out + area.left, upper + (area.left - m_box.X()),
                static_cast<std::size_t>(area.Width()) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t weightY = m_weightY[boxY];
        // Sharp scaling always lands here with zero weights and picks single pixels; sourceX + 1
        // is read only where LinearAxis left a weight.
        if (weightY == 0) {
            for (int x = area.left; x < area.right; ++x) {
                const std::size_t boxX = static_cast<std::size_t>(x - m_box.X());
                const int sourceX = m_sourceX[boxX];
                const std::uint32_t weightX = m_weightX[boxX];
                out[x] = weightX == 0 ? upper[sourceX] : Mix(upper[sourceX], upper[sourceX + 1], weightX);
            }
            continue;
        }
        const std::uint32_t* lower = sourceRow(sourceY + 1);
        for (int x = area.left; x < area.right; ++x) {
            const std::size_t boxX = static_cast<std::size_t>(x - m_box.X());
            const int sourceX = m_sourceX[boxX];
            const std::uint32_t weightX = m_weightX[boxX];
            // Without a horizontal weight the pixel mixes with itself instead of reading past the
            // row.
            const int nextX = weightX == 0 ? sourceX : sourceX + 1;
            out[x] = Mix(Mix(upper[sourceX], upper[nextX], weightX), Mix(lower[sourceX], lower[nextX], weightX), weightY);
        }
    }
    return area;
}

} // namespace bc::platform
