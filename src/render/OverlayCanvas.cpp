/*
 * Records an overlay as a list of outlines, fills and text lines, kept only where they touch the
 * picture, with their characters appended to one shared string. Paint draws the list into a locked
 * target covering part of the picture, and Painter clips every write to that part. When the target
 * covers rows of a single band, Paint visits only that band's shapes through an index that
 * IndexBands builds on demand; Add and Clear mark the index stale. SameAs compares shapes and text
 * so that an unchanged overlay can be recognised.
 */
#include "render/OverlayCanvas.h"

#include "platform/pictures/RectMath.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace bc {
namespace {

using platform::Pixel;
using platform::Rect;

constexpr int kGlyphHeight = 13;
constexpr int kFirstGlyph = 32;
constexpr std::uint8_t kFont[][kGlyphHeight] = {
#include "render/InspectorFont.inc"
};
constexpr int kGlyphCount = static_cast<int>(sizeof kFont / sizeof kFont[0]);
// The font's rows above its capitals are empty.
constexpr int kFirstInkRow = 2;
// Text lines are this many rows tall; PaintText skips the glyph rows above kFirstInkRow.
constexpr int kInkRows = kGlyphHeight - kFirstInkRow;

// Writes into a target that holds part of the picture; every call takes
// picture coordinates and is clipped to that part.
class Painter {
public:
    // The clip is the target's rectangle placed at the origin, cut to the picture; it is empty
    // when the target lies wholly outside it.
    Painter(const platform::LockedPixels& target, int originX, int originY, int pictureWidth, int pictureHeight)
        : m_target(target), m_originX(originX), m_originY(originY),
          m_clip(platform::IntersectionOf(Rect { originX, originY, originX + target.width, originY + target.height },
              Rect { 0, 0, pictureWidth, pictureHeight }))
    {
    }

    const Rect& Clip() const { return m_clip; }

    // [left, right) of row y.
    void Row(int left, int right, int y, Pixel colour) const
    {
        if (y < m_clip.top || y >= m_clip.bottom)
            return;
        left = std::max(left, m_clip.left);
        right = std::min(right, m_clip.right);
        if (left < right)
            std::fill(At(left, y), At(right, y), colour);
    }

    // [top, bottom) of column x.
    void Column(int x, int top, int bottom, Pixel colour) const
    {
        if (Shows(x))
            Columns(x, 0, top, bottom, colour);
    }

    // [top, bottom) of the sides of an outline, at columns left and right (left < right).
    void Sides(int left, int right, int top, int bottom, Pixel colour) const
    {
        if (Shows(left) && Shows(right))
            Columns(left, right - left, top, bottom, colour);
        else if (Shows(left) || Shows(right))
            Columns(Shows(left) ? left : right, 0, top, bottom, colour);
    }

    // Does no clipping, so callers pass only points inside the clip.
    Pixel* At(int x, int y) const { return m_target.Row(y - m_originY) + (x - m_originX); }

private:
    bool Shows(int x) const { return x >= m_clip.left && x < m_clip.right; }

    // [top, bottom) of column x and of column x + across (0: x alone), both within the clip.
    void Columns(int x, std::ptrdiff_t across, int top, int bottom, Pixel colour) const
    {
        top = std::max(top, m_clip.top);
        bottom = std::min(bottom, m_clip.bottom);
        if (top >= bottom)
            return;
        // Moves down one row per step, turning the byte pitch into a count of pixels.
        const std::ptrdiff_t step = m_target.pitch / static_cast<std::ptrdiff_t>(sizeof(Pixel));
        Pixel* at = At(x, top);
        for (int y = top; y < bottom; ++y, at += step) {
            at[0] = colour;
            // With across 0, the same pixel is simply written twice.
            at[across] = colour;
        }
    }

    // Held by reference, so a Painter must not outlive the target it was built on.
    const platform::LockedPixels& m_target;
    int m_originX;
    int m_originY;
    Rect m_clip;
};

// Column c of a glyph (bit c of columns) as bit kGlyphWidth - 1 - c, and back.
constexpr unsigned ReverseColumns(unsigned columns)
{
    unsigned reversed = 0;
    for (int c = 0; c < OverlayCanvas::kGlyphWidth; ++c)
        if (columns & (1u << c))
            reversed |= 1u << (OverlayCanvas::kGlyphWidth - 1 - c);
    return reversed;
}

void PaintText(const Painter& painter, const Rect& first, const char* text, std::uint32_t length, Pixel colour)
{
    const Rect& clip = painter.Clip();
    const int top = std::max(first.top, clip.top);
    const int bottom = std::min(first.bottom, clip.bottom);
    for (std::uint32_t i = 0; i < length; ++i) {
        // Computed in 64 bits so that a long text far to the right cannot overflow int.
        const std::int64_t start = first.left + std::int64_t { i } * OverlayCanvas::kGlyphWidth;
        // Each later glyph starts further right, so none of them can show either.
        if (start >= clip.right)
            break;
        const int x0 = static_cast<int>(start);
        const int left = std::max(x0, clip.left);
        const int right = std::min(x0 + OverlayCanvas::kGlyphWidth, clip.right);
        if (left >= right)
            continue;
        int index = static_cast<unsigned char>(text[i]) - kFirstGlyph;
        // Characters outside the font are drawn as a question mark.
        if (index < 0 || index >= kGlyphCount)
            index = '?' - kFirstGlyph;
        // Bit b of a glyph's row is its column kGlyphWidth - 1 - b; keep the columns within the clip.
        const unsigned visible = ((1u << (right - x0)) - 1) & ~((1u << (left - x0)) - 1);
        // Example: for a glyph at x0 = 10 clipped to columns 12 to 14, the mask is 0b11111 & ~0b11
        // = 0b11100, columns 2 to 4, which is then turned into the font's bit order.
        const unsigned columns = ReverseColumns(visible);
        const int last = x0 + OverlayCanvas::kGlyphWidth - 1;
        for (int y = top; y < bottom; ++y) {
            unsigned bits = kFont[index][y - first.top + kFirstInkRow] & columns;
            if (!bits)
                continue;
            // Points at the glyph's last column, so that bit b lands b pixels to its left; bits &=
            // bits - 1 clears each lowest set bit once it is drawn.
            Pixel* line = painter.At(last, y);
            for (; bits; bits &= bits - 1)
                line[-std::countr_zero(bits)] = colour;
        }
    }
}

} // namespace

void OverlayCanvas::Add(const Shape& shape, const Rect& covers)
{
    // Shapes wholly outside the picture are dropped, and only their visible part widens the
    // bounds.
    const Rect shown = platform::IntersectionOf(covers, Rect { 0, 0, m_width, m_height });
    if (shown.IsEmpty())
        return;
    m_shapes.push_back(shape);
    m_bounds = platform::UnionOf(m_bounds, shown);
    // A new shape makes the band index stale.
    m_indexed = false;
}

void OverlayCanvas::IndexBands() const
{
    // Rows of a shape within the picture, as bands.
    auto bandsOf = [this](const Shape& shape) {
        // Rows are clamped into the picture, so a shape that is partly off it is listed in the
        // edge bands; a zero height still gives band 0.
        const int last = std::max(m_height - 1, 0);
        const int top = std::clamp(shape.rect.top, 0, last);
        const int bottom = std::clamp(shape.rect.bottom - 1, 0, last);
        return std::pair { top / kBandRows, bottom / kBandRows };
    };
    const int bands = std::max((m_height + kBandRows - 1) / kBandRows, 1);
    // Example: shape A in band 0 and shape B in bands 0 to 1 give the counts [0, 2, 1] in slots 1
    // onward, the running sums [0, 2, 3], and the list [A, B, B]; band b's shapes are those from
    // m_bandFirst[b] up to m_bandFirst[b + 1].
    m_bandFirst.assign(static_cast<std::size_t>(bands) + 1, 0);
    for (const Shape& shape : m_shapes) {
        const auto [first, last] = bandsOf(shape);
        for (int band = first; band <= last; ++band)
            ++m_bandFirst[static_cast<std::size_t>(band) + 1];
    }
    for (int band = 0; band < bands; ++band)
        m_bandFirst[static_cast<std::size_t>(band) + 1] += m_bandFirst[static_cast<std::size_t>(band)];
    // The last running sum is the total number of band entries.
    m_bandShapes.resize(m_bandFirst.back());
    // Each band's list in the order drawn.
    std::vector<std::uint32_t> next(m_bandFirst.begin(), m_bandFirst.end() - 1);
    for (std::uint32_t i = 0; i < m_shapes.size(); ++i) {
        const auto [first, last] = bandsOf(m_shapes[i]);
        for (int band = first; band <= last; ++band)
            m_bandShapes[next[static_cast<std::size_t>(band)]++] = i;
    }
    m_indexed = true;
}

void OverlayCanvas::Outline(int left, int top, int width, int height, Pixel colour)
{
    // Empty or negative sizes draw nothing.
    if (width <= 0 || height <= 0)
        return;
    const Rect rect = platform::BoundedRectOfSize(left, top, width, height);
    Add(Shape { Kind::Outline, rect, colour }, rect);
}

void OverlayCanvas::Fill(int left, int top, int width, int height, Pixel colour)
{
    if (width <= 0 || height <= 0)
        return;
    const Rect rect = platform::BoundedRectOfSize(left, top, width, height);
    Add(Shape { Kind::Fill, rect, colour }, rect);
}

void OverlayCanvas::Text(int left, int top, const std::string& text, Pixel colour)
{
    if (text.empty())
        return;
    // The shape keeps only the first glyph's cell, which PaintText steps along; the whole line's
    // rectangle is used to decide whether the text shows and to widen the bounds.
    const Rect first = platform::BoundedRectOfSize(left, top, kGlyphWidth, kInkRows);
    const Rect all = platform::BoundedRectOfSize(left, top, std::int64_t { kGlyphWidth } * std::int64_t(text.size()), kInkRows);
    const std::size_t before = m_shapes.size();
    Add(Shape { Kind::Text, first, colour, static_cast<std::uint32_t>(m_text.size()),
            static_cast<std::uint32_t>(text.size()) },
        all);
    // The characters are appended only when the shape was kept, so every kept shape's textFirst
    // still points at its own characters.
    if (m_shapes.size() != before)
        m_text += text;
}

void OverlayCanvas::Clear()
{
    m_shapes.clear();
    m_text.clear();
    m_bounds = Rect {};
    m_indexed = false;
}

bool OverlayCanvas::SameAs(const OverlayCanvas& other) const
{
    // Compares the recorded shapes and characters in their order, so the same shapes drawn in
    // another order count as a change.
    return m_width == other.m_width && m_height == other.m_height && m_shapes == other.m_shapes
        && m_text == other.m_text;
}

void OverlayCanvas::Paint(const platform::LockedPixels& target, int originX, int originY) const
{
    const Painter painter(target, originX, originY, m_width, m_height);
    if (painter.Clip().IsEmpty())
        return;
    const Rect& clip = painter.Clip();
    // Windows paint a band of rows at a time: most shapes lie elsewhere.
    const bool oneBand = clip.top / kBandRows == (clip.bottom - 1) / kBandRows;
    if (oneBand && !m_indexed)
        IndexBands();
    const std::size_t band = static_cast<std::size_t>(clip.top / kBandRows);
    const std::size_t count = oneBand ? m_bandFirst[band + 1] - m_bandFirst[band] : m_shapes.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Shape& shape = oneBand ? m_shapes[m_bandShapes[m_bandFirst[band] + i]] : m_shapes[i];
        const Rect& r = shape.rect;
        // Only rows are tested here; the Painter clips the columns.
        if (r.bottom <= clip.top || r.top >= clip.bottom)
            continue;
        switch (shape.kind) {
        case Kind::Outline:
            painter.Row(r.left, r.right, r.top, shape.colour);
            // A shape one row high has its single row drawn once.
            if (r.Height() > 1)
                painter.Row(r.left, r.right, r.bottom - 1, shape.colour);
            if (r.Width() > 1)
                painter.Sides(r.left, r.right - 1, r.top + 1, r.bottom - 1, shape.colour);
            else
                painter.Column(r.left, r.top + 1, r.bottom - 1, shape.colour);
            break;
        case Kind::Fill:
            for (int y = std::max(r.top, painter.Clip().top); y < std::min(r.bottom, painter.Clip().bottom); ++y)
                painter.Row(r.left, r.right, y, shape.colour);
            break;
        case Kind::Text:
            // The offset into the shared string finds this shape's characters.
            PaintText(painter, r, m_text.data() + shape.textFirst, shape.textLength, shape.colour);
            break;
        }
    }
}

} // namespace bc
