#include "render/OverlayCanvas.h"

#include <algorithm>
#include <cstdint>

namespace bc {
namespace {

constexpr int kGlyphHeight = 13;
constexpr int kFirstGlyph = 32;
constexpr std::uint8_t kFont[][kGlyphHeight] = {
#include "render/InspectorFont.inc"
};
constexpr int kGlyphCount = static_cast<int>(sizeof kFont / sizeof kFont[0]);
// The font's rows above its capitals are empty.
constexpr int kFirstInkRow = 2;

} // namespace

void OverlayCanvas::Keep(platform::Pixel* at, std::size_t count)
{
    m_runs.push_back({ at, m_kept.size(), count });
    m_kept.insert(m_kept.end(), at, at + count);
}

void OverlayCanvas::Restore()
{
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run)
        std::copy_n(m_kept.begin() + static_cast<std::ptrdiff_t>(run->first), run->count, run->at);
    m_runs.clear();
    m_kept.clear();
}

void OverlayCanvas::HorizontalLine(int left, int right, int y, platform::Pixel colour)
{
    if (y < 0 || y >= m_pixels.height)
        return;
    left = std::max(left, 0);
    right = std::min(right, m_pixels.width - 1);
    if (left > right)
        return;
    platform::Pixel* row = m_pixels.Row(y) + left;
    const std::size_t count = static_cast<std::size_t>(right - left + 1);
    Keep(row, count);
    std::fill_n(row, count, colour);
}

void OverlayCanvas::VerticalLine(int x, int top, int bottom, platform::Pixel colour)
{
    if (x < 0 || x >= m_pixels.width)
        return;
    top = std::max(top, 0);
    bottom = std::min(bottom, m_pixels.height - 1);
    for (int y = top; y <= bottom; ++y) {
        platform::Pixel* at = m_pixels.Row(y) + x;
        Keep(at, 1);
        *at = colour;
    }
}

void OverlayCanvas::Outline(int left, int top, int width, int height, platform::Pixel colour)
{
    if (width <= 0 || height <= 0)
        return;
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    HorizontalLine(left, right, top, colour);
    HorizontalLine(left, right, bottom, colour);
    VerticalLine(left, top + 1, bottom - 1, colour);
    VerticalLine(right, top + 1, bottom - 1, colour);
}

void OverlayCanvas::Fill(int left, int top, int width, int height, platform::Pixel colour)
{
    for (int y = top; y < top + height; ++y)
        HorizontalLine(left, left + width - 1, y, colour);
}

void OverlayCanvas::Text(int left, int top, const std::string& text, platform::Pixel colour)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        int index = static_cast<unsigned char>(text[i]) - kFirstGlyph;
        if (index < 0 || index >= kGlyphCount)
            index = '?' - kFirstGlyph;
        const int x0 = left + static_cast<int>(i) * kGlyphWidth;
        for (int row = kFirstInkRow; row < kGlyphHeight; ++row) {
            const std::uint8_t bits = kFont[index][row];
            const int y = top + row - kFirstInkRow;
            if (!bits || y < 0 || y >= m_pixels.height)
                continue;
            for (int column = 0; column < kGlyphWidth; ++column) {
                const int x = x0 + column;
                if ((bits & (1u << (kGlyphWidth - 1 - column))) && x >= 0 && x < m_pixels.width) {
                    platform::Pixel* at = m_pixels.Row(y) + x;
                    Keep(at, 1);
                    *at = colour;
                }
            }
        }
    }
}

} // namespace bc
