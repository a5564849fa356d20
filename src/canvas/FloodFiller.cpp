#include "canvas/FloodFiller.h"

#include "shell/GameGlobals.h"

#include <algorithm>
#include <cstring>

namespace bc {

std::uint8_t* FloodFiller::OpenRow(int y)
{
    std::uint8_t* open = m_open.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth);
    if (m_rowReady[static_cast<std::size_t>(y)])
        return open;
    m_rowReady[static_cast<std::size_t>(y)] = 1;
    const platform::Pixel* row = m_pixels->Row(y);
    const unsigned lowRed = static_cast<unsigned>(m_nLow[0]), spanRed = static_cast<unsigned>(m_nSpan[0]);
    const unsigned lowGreen = static_cast<unsigned>(m_nLow[1]), spanGreen = static_cast<unsigned>(m_nSpan[1]);
    const unsigned lowBlue = static_cast<unsigned>(m_nLow[2]), spanBlue = static_cast<unsigned>(m_nSpan[2]);
    // Branch-free, so that the compiler works on several pixels at once.
    for (int x = 0; x < m_nWidth; ++x) {
        const platform::Pixel pixel = row[x];
        const unsigned red = (pixel >> 16) & 0xFFu;
        const unsigned green = (pixel >> 8) & 0xFFu;
        const unsigned blue = pixel & 0xFFu;
        open[x] = static_cast<std::uint8_t>(
            (red - lowRed <= spanRed) & (green - lowGreen <= spanGreen) & (blue - lowBlue <= spanBlue));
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
    if ((seed & 0xFFFFFFu) == kTransparentGrey)
        return 0;

    m_pixels = &pixels;
    m_nWidth = width;
    const int seedChannels[3] = { platform::PixelRed(seed), platform::PixelGreen(seed), platform::PixelBlue(seed) };
    for (int i = 0; i < 3; ++i) {
        m_nLow[i] = std::max(0, seedChannels[i] - kTolerance);
        m_nSpan[i] = std::min(255, seedChannels[i] + kTolerance) - m_nLow[i];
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
        if (!open[next.x])
            continue;
        int left = next.x;
        while (left > 0 && open[left - 1])
            --left;
        const void* stop = std::memchr(open + next.x, 0, static_cast<std::size_t>(width - next.x));
        const int right = stop ? static_cast<int>(static_cast<const std::uint8_t*>(stop) - open) - 1 : width - 1;
        const std::size_t count = static_cast<std::size_t>(right - left + 1);
        std::fill_n(pixels.Row(next.y) + left, count, colour);
        std::memset(open + left, 0, count);
        filled += static_cast<std::int64_t>(count);
        if (next.y > 0)
            PushRuns(next.y - 1, left, right);
        if (next.y < height - 1)
            PushRuns(next.y + 1, left, right);
    }
    m_pixels = nullptr;
    return filled;
}

void RecolourShape(const platform::LockedPixels& pixels, platform::Pixel colour)
{
    const platform::Pixel rgb = colour & 0xFFFFFFu;
    for (int y = 0; y < pixels.height; ++y) {
        platform::Pixel* row = pixels.Row(y);
        for (int x = 0; x < pixels.width; ++x) {
            const platform::Pixel pixel = row[x];
            row[x] = (pixel & 0xFFFFFFu) == kTransparentGrey ? pixel : (pixel & 0xFF000000u) | rgb;
        }
    }
}

} // namespace bc
