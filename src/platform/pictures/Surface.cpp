/*
 * Keeps a picture as width * height 32-bit pixels in one row-major vector, with an optional colour
 * key, a depth, and lost and locked flags. Every change calls Touch, which gives the surface a
 * version number not used before by any surface. KeyedRowBounds caches per-row key bounds under
 * that version, so any change makes the cache stale. Blt checks both surfaces and rectangles, then
 * clips each axis through Axis. It then takes one of three paths: a plain copy, a keyed copy that
 * uses the best vector routine limited to the cached bounds, or a stretch through a table of
 * source columns. A locked or lost surface refuses blits, fills and pixel access until Unlock or
 * Restore.
 */
#include "platform/pictures/Surface.h"
#include "platform/pictures/PixelRows.h"
#include "platform/runtime/Verify.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace bc::platform {
namespace {

// The pixel loops below are written so that the compiler vectorises them with
// the SSE2 that every x86-64 has: no branches per pixel, no aliasing between
// source and destination rows (a blit from a surface onto itself goes through a
// copy). The unscaled keyed copy, the hot path, has vector versions of its own
// (PixelRows.h).

void CopyRow(Pixel* __restrict dst, const Pixel* __restrict src, std::size_t count)
{
    // memcpy needs rows that do not overlap, which holds because Blt copies the surface before
    // blitting it onto itself.
    std::memcpy(dst, src, count * sizeof(Pixel));
}

// columns gives the source column of each destination pixel. Blt computes it once per blit and
// reuses it for every row.
void StretchRow(Pixel* __restrict dst, const Pixel* __restrict srcRow, const std::int32_t* columns, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        dst[i] = srcRow[columns[i]];
}

void StretchRowKeyed(Pixel* __restrict dst, const Pixel* __restrict srcRow, const std::int32_t* columns,
    std::size_t count, Pixel key)
{
    for (std::size_t i = 0; i < count; ++i) {
        Pixel s = srcRow[columns[i]];
        dst[i] = s == key ? dst[i] : s;
    }
}

void ReduceRow(Pixel* row, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        row[i] = ReducePixel(row[i], PixelDepth::Reduced565);
}

// For example, CeilDiv(7, 2) = (7 + 1) / 2 = 4.
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t denominator)
{
    // Both non-negative here.
    return (numerator + denominator - 1) / denominator;
}

// One axis of a blit. Destination offset i (0 <= i < destLength) shows source
// index sourceStart + floor(i * sourceLength / destLength).
struct Axis {
    std::int64_t destStart;
    std::int64_t destLength;
    std::int64_t sourceStart;
    std::int64_t sourceLength;

    // With equal lengths the mapping is one to one, and SourceIndex skips the multiply and divide.
    bool Scaled() const { return destLength != sourceLength; }

    std::int64_t SourceIndex(std::int64_t offset) const
    {
        // For example, with destLength 4 and sourceLength 2, offsets 0 to 3 give sourceStart plus
        // 0, 0, 1, 1, so each source pixel is doubled.
        return sourceStart + (Scaled() ? offset * sourceLength / destLength : offset);
    }

    // The offsets [first, last) whose destination lies in [0, destSize) and
    // whose source lies in [0, sourceSize); empty when first >= last.
    void Clip(std::int64_t destSize, std::int64_t sourceSize, std::int64_t& first, std::int64_t& last) const
    {
        // first skips offsets that land left of or above the destination, and last stops at its
        // far edge.
        first = std::max<std::int64_t>(0, -destStart);
        last = std::min(destLength, destSize - destStart);
        std::int64_t belowSource = -sourceStart;        // source indices to skip at the start
        std::int64_t untilSourceEnd = sourceSize - sourceStart; // source indices before the end
        // A source rectangle that starts at or past the source's end shows nothing.
        if (untilSourceEnd <= 0) {
            last = first;
            return;
        }
        if (!Scaled()) {
            first = std::max(first, belowSource);
            last = std::min(last, untilSourceEnd);
            return;
        }
        // floor(i * s / d) >= k  <=>  i >= ceil(k * d / s);  floor(i * s / d) < m  <=>  i < ceil(m * d / s)
        if (belowSource > 0)
            first = std::max(first, CeilDiv(belowSource * destLength, sourceLength));
        // Example: sourceStart -1, sourceLength 2, destLength 4. Then belowSource is 1 and first
        // becomes ceil(1 * 4 / 2) = 2. Offset 2 maps to source index -1 + floor(2 * 2 / 4) = 0,
        // the first real pixel.
        last = std::min(last, CeilDiv(untilSourceEnd * destLength, sourceLength));
    }
};

// Stretching multiplies lengths; beyond this the products could overflow.
constexpr std::int64_t MaxScaledLength = std::int64_t { 1 } << 30;

} // namespace

namespace {

// Surfaces are used on the game thread only.
std::uint64_t g_nLastVersion = 0;

} // namespace

void Surface::Touch()
{
    // The counter is shared by all surfaces, so a cache tagged with one version never matches
    // another surface's or an earlier state.
    m_nVersion = ++g_nLastVersion;
}

Surface::Surface(int width, int height, PixelDepth depth)
    : m_nWidth(width)
    , m_nHeight(height)
    , m_depth(depth)
{
    Touch();
    BC_VERIFY(width >= 0 && height >= 0);
    // The size is multiplied in size_t so that width * height cannot overflow an int. A new
    // surface starts all zero.
    m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

Surface::Surface(int width, int height, Contents)
    : m_nWidth(width)
    , m_nHeight(height)
{
    Touch();
    BC_VERIFY(width >= 0 && height >= 0);
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

Surface::Surface(Surface&& other) noexcept
    : m_nWidth(std::exchange(other.m_nWidth, 0))
    , m_nHeight(std::exchange(other.m_nHeight, 0))
    , m_pixels(std::move(other.m_pixels))
    , m_colorKey(std::exchange(other.m_colorKey, std::nullopt))
    , m_depth(std::exchange(other.m_depth, PixelDepth::Full))
    , m_bLost(std::exchange(other.m_bLost, false))
    , m_bLocked(std::exchange(other.m_bLocked, false))
{
    // A moved-from vector has no guaranteed contents, so clearing it makes it match the zero width
    // and height just given. Both surfaces get new versions so that no cached bounds match either
    // one.
    other.m_pixels.clear();
    Touch();
    other.Touch();
}

Surface& Surface::operator=(Surface&& other) noexcept
{
    if (this != &other) {
        m_nWidth = std::exchange(other.m_nWidth, 0);
        m_nHeight = std::exchange(other.m_nHeight, 0);
        m_pixels = std::move(other.m_pixels);
        other.m_pixels.clear();
        m_colorKey = std::exchange(other.m_colorKey, std::nullopt);
        m_depth = std::exchange(other.m_depth, PixelDepth::Full);
        m_bLost = std::exchange(other.m_bLost, false);
        m_bLocked = std::exchange(other.m_bLocked, false);
        Touch();
        other.Touch();
    }
    return *this;
}

Surface Surface::Copy() const
{
    // Only the pixels, size, key and depth are carried over. The lost and locked flags and the
    // keyed-row cache are not copied.
    Surface copy;
    copy.m_nWidth = m_nWidth;
    copy.m_nHeight = m_nHeight;
    copy.m_pixels = m_pixels;
    copy.m_colorKey = m_colorKey;
    copy.m_depth = m_depth;
    copy.Touch();
    return copy;
}

void Surface::SetDepth(PixelDepth depth)
{
    m_depth = depth;
    // Reducing is one way: setting Full later does not bring back the dropped bits. The key is
    // reduced the same way so that it still equals the reduced pixels. For example, 0x123456
    // becomes 0x103452.
    if (depth == PixelDepth::Reduced565) {
        ReduceRow(m_pixels.data(), m_pixels.size());
        if (m_colorKey)
            m_colorKey = ReducePixel(*m_colorKey, depth);
    }
    Touch();
}

// Gives, for each row, the pair [first, end) of columns between its leading and trailing runs of
// key, as 2 * height ints. The first call at a new version only records that version and returns
// null, so a surface that changes between draws never pays for the scan. A second call at the same
// version builds the table.
const std::int32_t* Surface::KeyedRowBounds(Pixel key) const
{
    KeyedRows& rows = m_keyedRows;
    if (rows.version == m_nVersion && rows.key == key)
        return rows.bounds.data();
    if (rows.drawnVersion != m_nVersion) {
        rows.drawnVersion = m_nVersion;
        return nullptr;
    }
    rows.bounds.resize(static_cast<std::size_t>(m_nHeight) * 2);
    for (int y = 0; y < m_nHeight; ++y) {
        const Pixel* row = m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth);
        std::int32_t first = 0;
        std::int32_t end = m_nWidth;
        while (first < end && row[first] == key)
            ++first;
        // A row that is all key ends with first == end == width, an empty span that Blt skips.
        while (end > first && row[end - 1] == key)
            --end;
        rows.bounds[static_cast<std::size_t>(y) * 2] = first;
        rows.bounds[static_cast<std::size_t>(y) * 2 + 1] = end;
    }
    rows.version = m_nVersion;
    rows.key = key;
    return rows.bounds.data();
}

SurfaceResult Surface::CheckUsable() const
{
    if (m_bLost)
        return SurfaceResult::SurfaceLost;
    if (m_bLocked)
        return SurfaceResult::SurfaceBusy;
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Blt(const Rect& destRect, const Surface& source, const Rect& sourceRect, ColourKey colourKey)
{
    if (SurfaceResult result = CheckUsable(); result != SurfaceResult::Ok)
        return result;
    if (SurfaceResult result = source.CheckUsable(); result != SurfaceResult::Ok)
        return result;
    if (destRect.IsMalformed() || sourceRect.IsMalformed())
        return SurfaceResult::InvalidRect;
    // From here the destination's version changes even when clipping leaves nothing to draw, which
    // drops its keyed-row cache.
    Touch();
    Axis xAxis { destRect.left, std::int64_t { destRect.right } - destRect.left, sourceRect.left,
        std::int64_t { sourceRect.right } - sourceRect.left };
    Axis yAxis { destRect.top, std::int64_t { destRect.bottom } - destRect.top, sourceRect.top,
        std::int64_t { sourceRect.bottom } - sourceRect.top };
    // An empty destination is a no-op. A non-empty destination with an empty source has nothing to
    // scale from and is refused.
    if (xAxis.destLength == 0 || yAxis.destLength == 0)
        return SurfaceResult::Ok;
    if (xAxis.sourceLength == 0 || yAxis.sourceLength == 0)
        return SurfaceResult::InvalidRect;
    // Lengths up to 2^30 keep offset * length products below 2^60, inside int64.
    for (const Axis* axis : { &xAxis, &yAxis }) {
        if (axis->Scaled() && (axis->destLength > MaxScaledLength || axis->sourceLength > MaxScaledLength))
            return SurfaceResult::InvalidRect;
    }

    std::int64_t firstX, lastX, firstY, lastY;
    xAxis.Clip(m_nWidth, source.m_nWidth, firstX, lastX);
    yAxis.Clip(m_nHeight, source.m_nHeight, firstY, lastY);
    if (firstX >= lastX || firstY >= lastY)
        return SurfaceResult::Ok;

    // The copy has the same size and contents, so the repeated call clips the same way but reads
    // rows that cannot alias the destination.
    if (&source == this) {
        Surface snapshot = Copy();
        return Blt(destRect, snapshot, sourceRect, colourKey);
    }

    bool keyed = colourKey == ColourKey::Honour && source.m_colorKey.has_value();
    // Pixels of a full-depth source are reduced as they land; a source of the
    // same depth (every loaded picture) copies as it is.
    const bool reduce = m_depth == PixelDepth::Reduced565 && source.m_depth != PixelDepth::Reduced565;
    // The key value matters only when keyed is true.
    Pixel key = source.m_colorKey.value_or(0);
    auto count = static_cast<std::size_t>(lastX - firstX);
    auto destX = static_cast<std::size_t>(xAxis.destStart + firstX);
    auto destRowAt = [&](std::int64_t offsetY) {
        return m_pixels.data() + static_cast<std::size_t>(yAxis.destStart + offsetY) * static_cast<std::size_t>(m_nWidth)
            + destX;
    };
    auto sourceRowAt = [&](std::int64_t offsetY) {
        return source.m_pixels.data()
            + static_cast<std::size_t>(yAxis.SourceIndex(offsetY)) * static_cast<std::size_t>(source.m_nWidth);
    };

    if (!xAxis.Scaled()) {
        const auto sourceX = static_cast<std::size_t>(xAxis.SourceIndex(firstX));
        if (!keyed) {
            for (std::int64_t y = firstY; y < lastY; ++y) {
                CopyRow(destRowAt(y), sourceRowAt(y) + sourceX, count);
                if (reduce)
                    ReduceRow(destRowAt(y), count);
            }
            return SurfaceResult::Ok;
        }
        const KeyedRowCopy copyKeyed = BestKeyedRowCopy();
        // bounds is null on the first keyed draw at this source version, and then whole rows are
        // copied.
        const std::int32_t* bounds = source.KeyedRowBounds(key);
        for (std::int64_t y = firstY; y < lastY; ++y) {
            std::int64_t first = 0;
            std::int64_t end = static_cast<std::int64_t>(count);
            if (bounds) {
                // Only the part of the row between its outer runs of key.
                const std::int32_t* row = bounds + yAxis.SourceIndex(y) * 2;
                // Example: row bounds [10, 50), sourceX 20, count 100. Then first = max(0, -10) =
                // 0 and end = min(100, 30) = 30, so 30 pixels are copied starting at source column
                // 20.
                first = std::max<std::int64_t>(first, row[0] - static_cast<std::int64_t>(sourceX));
                end = std::min<std::int64_t>(end, row[1] - static_cast<std::int64_t>(sourceX));
                if (first >= end)
                    continue;
            }
            const auto length = static_cast<std::size_t>(end - first);
            copyKeyed(destRowAt(y) + first, sourceRowAt(y) + sourceX + first, length, key);
            if (reduce)
                ReduceRow(destRowAt(y) + first, length);
        }
        return SurfaceResult::Ok;
    }

    // After clipping every column lies inside the source width, so it fits an int32.
    std::vector<std::int32_t> columns(count);
    for (std::size_t i = 0; i < count; ++i)
        columns[i] = static_cast<std::int32_t>(xAxis.SourceIndex(firstX + static_cast<std::int64_t>(i)));
    for (std::int64_t y = firstY; y < lastY; ++y) {
        if (keyed)
            StretchRowKeyed(destRowAt(y), sourceRowAt(y), columns.data(), count, key);
        else
            StretchRow(destRowAt(y), sourceRowAt(y), columns.data(), count);
        if (reduce)
            ReduceRow(destRowAt(y), count);
    }
    return SurfaceResult::Ok;
}

SurfaceResult Surface::BltFast(int x, int y, const Surface& source, const Rect& sourceRect, ColourKey colourKey)
{
    // The far edges are computed in 64 bits. The destination keeps the source rectangle's size, so
    // BltFast never scales.
    std::int64_t right = std::int64_t { x } + sourceRect.right - sourceRect.left;
    std::int64_t bottom = std::int64_t { y } + sourceRect.bottom - sourceRect.top;
    if (right > std::numeric_limits<int>::max() || bottom > std::numeric_limits<int>::max()
        || right < std::numeric_limits<int>::min() || bottom < std::numeric_limits<int>::min())
        return SurfaceResult::InvalidRect;
    // A malformed source rectangle gives a malformed destination, which Blt refuses.
    return Blt(Rect { x, y, static_cast<int>(right), static_cast<int>(bottom) }, source, sourceRect, colourKey);
}

SurfaceResult Surface::BltColorFill(const Rect& rect, Pixel pixel)
{
    if (SurfaceResult result = CheckUsable(); result != SurfaceResult::Ok)
        return result;
    if (rect.IsMalformed())
        return SurfaceResult::InvalidRect;
    Touch();
    // The fill colour is reduced to this surface's depth so that it equals what a reduced pixel
    // would hold.
    pixel = ReducePixel(pixel, m_depth);
    int left = std::max(rect.left, 0);
    int right = std::min(rect.right, m_nWidth);
    int top = std::max(rect.top, 0);
    int bottom = std::min(rect.bottom, m_nHeight);
    if (left >= right || top >= bottom)
        return SurfaceResult::Ok;
    auto width = static_cast<std::size_t>(m_nWidth);
    Pixel* first = m_pixels.data() + static_cast<std::size_t>(top) * width;
    // Full-width rows are contiguous in the vector, so a single fill_n covers them.
    if (left == 0 && right == m_nWidth) {
        std::fill_n(first, static_cast<std::size_t>(bottom - top) * width, pixel);
        return SurfaceResult::Ok;
    }
    for (int y = top; y < bottom; ++y, first += width)
        std::fill(first + left, first + right, pixel);
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Lock(LockedPixels& locked)
{
    if (SurfaceResult result = CheckUsable(); result != SurfaceResult::Ok)
        return result;
    m_bLocked = true;
    Touch();
    // Rows have no padding, so the pitch is width * 4 bytes. Until Unlock, CheckUsable reports
    // this surface as busy, including to a second Lock.
    locked = LockedPixels { m_pixels.data(), m_nWidth, m_nHeight, m_nWidth * static_cast<int>(sizeof(Pixel)) };
    return SurfaceResult::Ok;
}

SurfaceResult Surface::Unlock()
{
    if (!m_bLocked)
        return SurfaceResult::NotLocked;
    m_bLocked = false;
    // A second version bump covers writes made through the pointer handed out by Lock.
    Touch();
    return SurfaceResult::Ok;
}

std::optional<Pixel> Surface::GetPixel(int x, int y) const
{
    // A lost or locked surface reads as no pixel, the same as a position outside the surface.
    if (CheckUsable() != SurfaceResult::Ok || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return std::nullopt;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)];
}

bool Surface::SetPixel(int x, int y, Pixel pixel)
{
    if (CheckUsable() != SurfaceResult::Ok || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return false;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)]
        = ReducePixel(pixel, m_depth);
    Touch();
    return true;
}

std::span<const Pixel> Surface::Row(int y) const
{
    // Unlike GetPixel, Row checks neither the lost nor the locked flag. Only a y outside the
    // surface fails the verify.
    BC_VERIFY(y >= 0 && y < m_nHeight);
    return { m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth),
        static_cast<std::size_t>(m_nWidth) };
}

SurfaceResult Surface::Restore()
{
    // A surface that is not lost is left as it is, keeping its version. A lost one is cleared to
    // zero and becomes usable again.
    if (m_bLost) {
        std::fill(m_pixels.begin(), m_pixels.end(), Pixel { 0 });
        m_bLost = false;
        Touch();
    }
    return SurfaceResult::Ok;
}

} // namespace bc::platform
