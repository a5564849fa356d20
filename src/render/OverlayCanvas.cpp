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

OverlayCanvas::OverlayCanvas(const platform::LockedPixels& pixels, Memory& memory)
    : m_pixels(pixels), m_runs(memory.runs), m_kept(memory.kept)
{
    // Whatever an earlier canvas left is not this one's to put back.
    m_runs.clear();
}

void OverlayCanvas::Keep(platform::Pixel* at, int count, std::ptrdiff_t step)
{
    const std::size_t first = m_keptCount;
    m_keptCount += static_cast<std::size_t>(count);
    if (m_keptCount > m_kept.size())
        m_kept.resize(std::max(m_keptCount, 2 * m_kept.size()));
    m_runs.push_back({ at, first, count, step });
    platform::Pixel* out = m_kept.data() + first;
    if (step == 1) {
        std::copy_n(at, count, out);
        return;
    }
    for (int i = 0; i < count; ++i)
        out[i] = at[i * step];
}

void OverlayCanvas::Restore()
{
    for (auto run = m_runs.rbegin(); run != m_runs.rend(); ++run) {
        const platform::Pixel* kept = m_kept.data() + run->first;
        if (run->step == 1) {
            std::copy_n(kept, run->count, run->at);
            continue;
        }
        for (int i = 0; i < run->count; ++i)
            run->at[i * run->step] = kept[i];
    }
    m_runs.clear();
    m_keptCount = 0;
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
    const int count = right - left + 1;
    Keep(row, count, 1);
    std::fill_n(row, count, colour);
}

void OverlayCanvas::VerticalLine(int x, int top, int bottom, platform::Pixel colour)
{
    if (x < 0 || x >= m_pixels.width)
        return;
    top = std::max(top, 0);
    bottom = std::min(bottom, m_pixels.height - 1);
    if (top > bottom)
        return;
    const std::ptrdiff_t step = m_pixels.pitch / static_cast<std::ptrdiff_t>(sizeof(platform::Pixel));
    platform::Pixel* at = m_pixels.Row(top) + x;
    const int count = bottom - top + 1;
    Keep(at, count, step);
    for (int i = 0; i < count; ++i)
        at[i * step] = colour;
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
            const int first = std::max(x0, 0);
            const int last = std::min(x0 + kGlyphWidth, m_pixels.width) - 1;
            if (first > last)
                continue;
            platform::Pixel* line = m_pixels.Row(y);
            Keep(line + first, last - first + 1, 1);
            for (int x = first; x <= last; ++x)
                if (bits & (1u << (kGlyphWidth - 1 - (x - x0))))
                    line[x] = colour;
        }
    }
}

} // namespace bc
