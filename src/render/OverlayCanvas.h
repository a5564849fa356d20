#pragma once

#include "platform/pictures/Rect.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/GameWindow.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bc {

// Something to draw over the picture in the window (the inspector), kept as
// a list of shapes rather than pixels: the window paints it over its own copy
// of the frame, so the game's back buffer is never drawn on and needs no
// putting back, and a list equal to the one shown last lets the window leave
// the overlay where it is. Shapes are clipped to the picture. Text uses a
// small built-in font. Clearing keeps the memory, so that recording the
// overlay of each frame allocates nothing once the lists have grown.
class OverlayCanvas {
public:
    static constexpr int kGlyphWidth = 6;
    static constexpr int kLineHeight = 11;
    // Painting a part within one band of rows (as a window decorates its
    // copy) visits only the shapes in that band.
    static constexpr int kBandRows = platform::kDecorationBandRows;

    OverlayCanvas(int width, int height) : m_width(width), m_height(height) { }

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void Outline(int left, int top, int width, int height, platform::Pixel colour);
    void Fill(int left, int top, int width, int height, platform::Pixel colour);
    // One line of text, its top-left corner at (left, top); characters
    // outside printable ASCII show as "?".
    void Text(int left, int top, const std::string& text, platform::Pixel colour);

    void Clear();
    bool Empty() const { return m_shapes.empty(); }
    // What the shapes cover within the picture; empty when nothing shows.
    platform::Rect Bounds() const { return m_bounds; }
    bool SameAs(const OverlayCanvas& other) const;

    // Paints the shapes, in the order drawn, over target, whose first pixel
    // is the picture's (originX, originY); nothing is drawn outside target.
    void Paint(const platform::LockedPixels& target, int originX, int originY) const;

private:
    enum class Kind : std::uint8_t { Outline, Fill, Text };
    struct Shape {
        Kind kind;
        platform::Rect rect; // unclipped, but held within the edge bound; text: its first glyph's box
        platform::Pixel colour;
        std::uint32_t textFirst = 0; // into m_text
        std::uint32_t textLength = 0;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    void Add(const Shape& shape, const platform::Rect& covers);
    // The shapes of each band, in the order drawn; made by the first paint
    // after a change, so that a list painted frame after frame makes it once.
    void IndexBands() const;

    int m_width;
    int m_height;
    std::vector<Shape> m_shapes;
    std::string m_text;
    platform::Rect m_bounds;
    mutable bool m_indexed = false;
    mutable std::vector<std::uint32_t> m_bandFirst; // into m_bandShapes, one more than the bands
    mutable std::vector<std::uint32_t> m_bandShapes;
};

} // namespace bc
