#pragma once

#include "platform/pictures/PixelDepth.h"
#include "platform/pictures/Rect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace bc::platform {

constexpr Pixel MakePixel(int red, int green, int blue)
{
    return (static_cast<Pixel>(red & 0xFF) << 16) | (static_cast<Pixel>(green & 0xFF) << 8)
        | static_cast<Pixel>(blue & 0xFF);
}
constexpr int PixelRed(Pixel pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
constexpr int PixelGreen(Pixel pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
constexpr int PixelBlue(Pixel pixel) { return static_cast<int>(pixel & 0xFF); }

// The outcome of a drawing call.
enum class SurfaceResult {
    Ok,
    SurfaceLost,  // the surface (or the source) was lost; Restore it and draw it again
    InvalidRect,  // a rectangle was malformed, or an empty source was to be stretched
    SurfaceBusy,  // the surface (or the source) is locked
    NotLocked,    // Unlock without Lock
};

// Whether a blit skips the source pixels equal to the source's colour key.
enum class ColourKey { Honour, Ignore };

// Direct access to a locked surface's pixels.
struct LockedPixels {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; // bytes from the start of one row to the next

    Pixel* Row(int y) const
    {
        return reinterpret_cast<Pixel*>(reinterpret_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    }
};

// A 32-bit picture in memory with an optional source colour key: the back
// buffer, object pictures, canvases and pens all draw on surfaces. Blits clip
// to both surfaces and stretch by nearest neighbour. A surface can be marked
// lost (as video memory is lost); then every blit to or from it, Lock and the
// single-pixel calls fail with SurfaceLost until Restore, after which its
// contents are cleared and must be drawn again. Move-only: Copy duplicates.
//
// A surface has a depth (PixelDepth). A Reduced565 surface keeps every pixel
// and its key reduced: blits from a Full surface, fills, SetPixel and
// SetColorKey reduce what they write. Pixels written through Lock are the
// writer's to reduce.
class Surface {
public:
    Surface() = default;
    // A surface of the given size, cleared to black. Sizes must not be negative.
    Surface(int width, int height, PixelDepth depth = PixelDepth::Full);
    // The same with pixels left undefined, for a writer that sets every one
    // through Lock (a picture being decoded).
    enum class Contents { Undefined };
    Surface(int width, int height, Contents contents);

    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The same pixels and colour key in a new surface that is neither lost nor locked.
    Surface Copy() const;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    Rect Bounds() const { return Rect { 0, 0, m_nWidth, m_nHeight }; }

    // On a Reduced565 surface the key is reduced too, so every colour that
    // reduces to the same pixel is transparent.
    void SetColorKey(Pixel key)
    {
        m_colorKey = ReducePixel(key, m_depth);
        Touch();
    }
    void ClearColorKey()
    {
        m_colorKey.reset();
        Touch();
    }
    // Changes whenever the surface may look different (its pixels, key or
    // state); never the same for two different surfaces. Lets a frame that
    // would repeat the last one be recognised before it is drawn.
    std::uint64_t Version() const { return m_nVersion; }
    std::optional<Pixel> ColorKey() const { return m_colorKey; }

    PixelDepth Depth() const { return m_depth; }
    // Reduced565 reduces every pixel and the key at once (pictures are reduced
    // when loaded, so that drawing them stays a plain copy); Full keeps the
    // pixels as they are and stops reducing what is written later.
    void SetDepth(PixelDepth depth);

    // Copies sourceRect of source onto destRect of this surface. Rectangles of
    // different sizes stretch: destination column i (counted from destRect.left)
    // shows source column sourceRect.left + floor(i * sourceWidth / destWidth),
    // rows alike. Only destination pixels inside this surface whose source pixel
    // lies inside the source surface are drawn. With ColourKey::Honour and a
    // keyed source, source pixels equal to the key leave the destination as it was.
    // The source may be this surface itself.
    SurfaceResult Blt(const Rect& destRect, const Surface& source, const Rect& sourceRect, ColourKey colourKey);
    // Unscaled copy of sourceRect with its top-left corner at (x, y).
    SurfaceResult BltFast(int x, int y, const Surface& source, const Rect& sourceRect, ColourKey colourKey);
    // Fills the part of rect inside this surface with one pixel value.
    SurfaceResult BltColorFill(const Rect& rect, Pixel pixel);

    // Gives the pixels until Unlock; blits to or from a locked surface fail with SurfaceBusy.
    SurfaceResult Lock(LockedPixels& locked);
    SurfaceResult Unlock();

    // Nothing (or false) outside the surface or while it is lost or locked.
    std::optional<Pixel> GetPixel(int x, int y) const;
    bool SetPixel(int x, int y, Pixel pixel);

    // Read-only view of one row for code that reads a whole picture (saving, screenshots, tests).
    std::span<const Pixel> Row(int y) const;

    bool IsLost() const { return m_bLost; }
    // Loses the surface as video memory is lost; for tests and the headless harness.
    void MarkLost()
    {
        m_bLost = true;
        Touch();
    }
    // Makes a lost surface usable again with its pixels cleared to black; a surface
    // that is not lost keeps its pixels.
    SurfaceResult Restore();

private:
    // The span of each row outside its leading and trailing runs of key
    // pixels, which a keyed blit need not read. Found for a surface that is
    // drawn keyed a second time without a change in between (a picture), so
    // that surfaces changed between draws (canvases) never pay for it.
    struct KeyedRows {
        std::uint64_t version = 0; // the version the spans belong to; 0: none
        std::uint64_t drawnVersion = 0; // the version last drawn keyed
        Pixel key = 0;
        std::vector<std::int32_t> bounds; // first and end of each row, in pairs
    };
    // The pairs of KeyedRows::bounds for the key, or null while not worth finding.
    const std::int32_t* KeyedRowBounds(Pixel key) const;

    SurfaceResult CheckUsable() const;
    void Touch();

    // Leaves a new pixel undefined rather than zero, so that a surface about
    // to be overwritten is not cleared first.
    template <typename T>
    struct DefaultInitAllocator : std::allocator<T> {
        template <typename U>
        struct rebind {
            using other = DefaultInitAllocator<U>;
        };
        using std::allocator<T>::allocator;
        template <typename U>
        void construct(U* place) noexcept
        {
            ::new (static_cast<void*>(place)) U;
        }
        template <typename U, typename... Args>
        void construct(U* place, Args&&... args)
        {
            ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
        }
    };

    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<Pixel, DefaultInitAllocator<Pixel>> m_pixels;
    std::optional<Pixel> m_colorKey;
    PixelDepth m_depth = PixelDepth::Full;
    bool m_bLost = false;
    bool m_bLocked = false;
    std::uint64_t m_nVersion = 0;
    mutable KeyedRows m_keyedRows;
};

} // namespace bc::platform
