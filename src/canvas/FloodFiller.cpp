/*
 * Fills the 4-connected area of pixels whose red, green and blue each lie within the tolerance of
 * the seed's, one row span at a time. Fill sets the per-byte bounds, then pops seeds from a stack,
 * widens each to its open span, paints it and has PushRuns push seeds for the rows above and
 * below. OpenRow works out each row's open flags once per fill, from the colours before painting,
 * and painting a span clears them. RecolourShape is a separate pass over a pen's shape.
 */
#include "canvas/FloodFiller.h"

#include "shell/GameGlobals.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bc {

std::uint8_t* FloodFiller::OpenRow(int y)
{
    // A row's flags are computed on first use because m_rowReady says so. Fill only resizes m_open
    // and never clears it, so flags left from an earlier fill are overwritten here.
    std::uint8_t* open = m_open.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth);
    if (m_rowReady[static_cast<std::size_t>(y)])
        return open;
    m_rowReady[static_cast<std::size_t>(y)] = 1;
    const platform::Pixel* row = m_pixels->Row(y);
    int x = 0;
#if defined(__SSE2__)
    // Sixteen pixels at a time: a byte is inside when clamping it to the
    // bounds leaves it as it was; a pixel when all four of its bytes are.
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_lowBytes));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_highBytes));
    const __m128i allSet = _mm_set1_epi32(-1);
    auto inside = [&](int at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at));
        const __m128i clamped = _mm_min_epu8(_mm_max_epu8(bytes, low), high);
        // Each 32-bit lane comes out all ones only when all four bytes matched. The fourth byte's
        // bounds are 0 and 255, so that byte always matches.
        return _mm_cmpeq_epi32(_mm_cmpeq_epi8(clamped, bytes), allSet);
    };
    for (; x + 16 <= m_nWidth; x += 16) {
        const __m128i first = _mm_packs_epi32(inside(x), inside(x + 4));
        const __m128i second = _mm_packs_epi32(inside(x + 8), inside(x + 12));
        // The two signed packs narrow each lane to one byte. This path stores 0xFF for an open
        // pixel where the scalar loop stores 1, and callers only test for non-zero.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(open + x), _mm_packs_epi16(first, second));
    }
#endif
    for (; x < m_nWidth; ++x) {
        const platform::Pixel pixel = row[x];
        bool matches = true;
        for (int byte = 0; byte < 3; ++byte) {
            const int value = static_cast<int>((pixel >> (8 * byte)) & 0xFFu);
            matches = matches && value >= m_lowBytes[byte] && value <= m_highBytes[byte];
        }
        open[x] = matches ? 1 : 0;
    }
    return open;
}

void FloodFiller::PushRuns(int y, int left, int right)
{
    const std::uint8_t* open = OpenRow(y);
    int x = left;
    while (x <= right) {
        // Skip closed pixels eight at a time where possible.
        while (x + 8 <= right + 1) {
            // Only whole eight-byte words inside left..right are read. With left 0 and right 20,
            // the words at 0 and 8 are checked and the scan goes on byte by byte from 16.
            std::uint64_t word;
            std::memcpy(&word, open + x, sizeof word);
            if (word != 0)
                break;
            x += 8;
        }
        while (x <= right && !open[x])
            ++x;
        if (x > right)
            return;
        // One seed per run is enough, because Fill widens it to the run's full extent, which may
        // reach past left..right.
        m_seeds.push_back({ x, y });
        const void* end = std::memchr(open + x, 0, static_cast<std::size_t>(right - x + 1));
        x = end ? static_cast<int>(static_cast<const std::uint8_t*>(end) - open) : right + 1;
    }
}

std::int64_t FloodFiller::Fill(const platform::LockedPixels& pixels, int width, int height, int seedX, int seedY,
    platform::Pixel colour)
{
    width = std::min(width, pixels.width);
    height = std::min(height, pixels.height);
    if (width <= 0 || height <= 0 || seedX < 0 || seedY < 0 || seedX >= width || seedY >= height)
        return 0;
    const platform::Pixel seed = pixels.Row(seedY)[seedX];
    // Only red, green and blue are compared, so a key-grey seed fills nothing whatever its fourth
    // byte.
    if ((seed & 0xFFFFFFu) == kTransparentGrey)
        return 0;

    m_pixels = &pixels;
    m_nWidth = width;
    // Bounds per byte of a pixel in memory order (blue, green, red, fourth);
    // the fourth byte is not compared.
    for (int i = 0; i < 16; i += 4) {
        for (int byte = 0; byte < 3; ++byte) {
            const int value = static_cast<int>((seed >> (8 * byte)) & 0xFFu);
            // Clamped to 0..255: a seed byte of 10 gives 0..35, and one of 240 gives 215..255.
            m_lowBytes[i + byte] = static_cast<std::uint8_t>(std::max(0, value - kTolerance));
            m_highBytes[i + byte] = static_cast<std::uint8_t>(std::min(255, value + kTolerance));
        }
        m_lowBytes[i + 3] = 0;
        m_highBytes[i + 3] = 255;
    }
    m_open.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    m_rowReady.assign(static_cast<std::size_t>(height), 0);
    m_seeds.clear();
    m_seeds.push_back({ seedX, seedY });

    std::int64_t filled = 0;
    while (!m_seeds.empty()) {
        const Seed next = m_seeds.back();
        m_seeds.pop_back();
        std::uint8_t* open = OpenRow(next.y);
        // Seeds can repeat or land on pixels another span has already filled; those are skipped
        // here.
        if (!open[next.x])
            continue;
        int left = next.x;
        while (left > 0 && open[left - 1])
            --left;
        const void* stop = std::memchr(open + next.x, 0, static_cast<std::size_t>(width - next.x));
        // memchr finds the first closed pixel at or after the seed, so right is the pixel before
        // it, or the last column.
        const int right = stop ? static_cast<int>(static_cast<const std::uint8_t*>(stop) - open) - 1 : width - 1;
        const std::size_t count = static_cast<std::size_t>(right - left + 1);
        std::fill_n(pixels.Row(next.y) + left, count, colour);
        // Clearing the flags marks the span filled, so no later seed repaints it and the loop ends
        // once no open pixel is reachable.
        std::memset(open + left, 0, count);
        filled += static_cast<std::int64_t>(count);
        if (next.y > 0)
            PushRuns(next.y - 1, left, right);
        if (next.y < height - 1)
            PushRuns(next.y + 1, left, right);
    }
    // Cleared so the filler keeps no pointer to the locked pixels after the call.
    m_pixels = nullptr;
    return filled;
}

void RecolourShape(const platform::LockedPixels& pixels, const platform::Surface& shape, platform::Pixel colour)
{
    const platform::Pixel rgb = colour & 0xFFFFFFu;
    const int width = std::min(pixels.width, shape.Width());
    const int height = std::min(pixels.height, shape.Height());
    for (int y = 0; y < height; ++y) {
        platform::Pixel* row = pixels.Row(y);
        const std::span<const platform::Pixel> shapeRow = shape.Row(y);
        for (int x = 0; x < width; ++x)
            if ((shapeRow[static_cast<std::size_t>(x)] & 0xFFFFFFu) != kTransparentGrey)
                row[x] = (row[x] & 0xFF000000u) | rgb;
    }
}

} // namespace bc
