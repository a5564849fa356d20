#pragma once

#include "platform/pictures/Surface.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Plain pictures and tones for the starter game of `--new-game`, made by the
// program itself so that an author needs no other tool to begin.
namespace bc {

// A picture drawn from filled shapes and text, on the transparent grey unless
// another background is given.
class Painter {
public:
    Painter(int width, int height, platform::Pixel background);
    explicit Painter(int width, int height);

    void Fill(const platform::Rect& rect, platform::Pixel colour);
    // From top to bottom of the rectangle, one colour into the other.
    void Gradient(const platform::Rect& rect, platform::Pixel top, platform::Pixel bottom);
    // A frame of the given thickness inside the rectangle.
    void Border(const platform::Rect& rect, int thickness, platform::Pixel colour);
    // A filled ellipse around the centre.
    void Ellipse(int centreX, int centreY, int radiusX, int radiusY, platform::Pixel colour);
    // A filled triangle.
    void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, platform::Pixel colour);
    // Text in the program's small font, each pixel of it scale pixels wide.
    void Text(int left, int top, std::string_view text, int scale, platform::Pixel colour);
    // The same, centred in the rectangle, as large as fits (up to maxScale).
    void CentredText(const platform::Rect& rect, std::string_view text, int maxScale, platform::Pixel colour);
    // Copies another painter's picture with its top-left corner at (left, top).
    void Paste(int left, int top, const Painter& other);

    static int TextWidth(std::string_view text, int scale);
    static int TextHeight(int scale);

    int Width() const { return m_surface.Width(); }
    int Height() const { return m_surface.Height(); }
    // The picture as a 24-bit Windows bitmap file.
    std::string Bitmap() const;

private:
    platform::Surface m_surface;
};

// A note of a tone: its pitch glides from startHz to endHz.
struct Tone {
    double startHz;
    double endHz;
    int milliseconds;
};

// The tones one after another as a sound file of 16-bit mono samples (a WAVE
// file, which the game's sound decoder reads whatever its file is named).
std::string ToneSound(std::initializer_list<Tone> tones, double volume);

} // namespace bc
