/*
 * Draws the starter game's pictures on an in-memory surface and makes its sounds as WAVE bytes, so
 * a new game needs no outside tools. A Painter fills its surface with a background, then builds
 * each shape from one-pixel-high rows passed to Fill. Text uses the inspector font, scaling each
 * glyph pixel into a square. Bitmap encodes the finished surface. ToneSound joins its notes into
 * one sample buffer, then writes the header and the samples.
 */
#include "app/NewGameArt.h"

#include "platform/pictures/BitmapFile.h"
#include "shell/GameGlobals.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace bc {
namespace {

// The object inspector's font: 95 characters from the space on, 13 rows of
// 6 pixels each, bit 5 the leftmost.
constexpr unsigned char kGlyphs[95][13] = {
#include "render/InspectorFont.inc"
};
// Each glyph row holds six bits, so one character is 6 by 13 pixels before scaling.
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 13;

// Samples a second of the sounds; a children's tone needs no more.
constexpr int kSampleRate = 22050;

// Writes the lowest byte first, as WAVE headers need: 0x1234 with size 2 gives 0x34 then 0x12.
void PutLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

// Fills the whole surface first, so shapes land on a known background.
Painter::Painter(int width, int height, platform::Pixel background) : m_surface(width, height)
{
    m_surface.BltColorFill(m_surface.Bounds(), background);
}

Painter::Painter(int width, int height) : Painter(width, height, kTransparentGrey) { }

void Painter::Fill(const platform::Rect& rect, platform::Pixel colour)
{
    m_surface.BltColorFill(rect, colour);
}

void Painter::Gradient(const platform::Rect& rect, platform::Pixel top, platform::Pixel bottom)
{
    // Divides by height minus one so the last row gets exactly the bottom colour. A 5-row
    // rectangle gives t = 0, 0.25, 0.5, 0.75, 1. The max keeps a 1-row rectangle from dividing by
    // zero; its only row takes the top colour.
    const int rows = std::max(1, rect.Height() - 1);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const double t = static_cast<double>(y - rect.top) / rows;
        auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
        const platform::Pixel colour = platform::MakePixel(mix(platform::PixelRed(top), platform::PixelRed(bottom)),
            mix(platform::PixelGreen(top), platform::PixelGreen(bottom)),
            mix(platform::PixelBlue(top), platform::PixelBlue(bottom)));
        m_surface.BltColorFill(platform::Rect { rect.left, y, rect.right, y + 1 }, colour);
    }
}

// Four bands along the edges, all inside the rectangle; the corners are painted twice.
void Painter::Border(const platform::Rect& rect, int thickness, platform::Pixel colour)
{
    Fill(platform::Rect { rect.left, rect.top, rect.right, rect.top + thickness }, colour);
    Fill(platform::Rect { rect.left, rect.bottom - thickness, rect.right, rect.bottom }, colour);
    Fill(platform::Rect { rect.left, rect.top, rect.left + thickness, rect.bottom }, colour);
    Fill(platform::Rect { rect.right - thickness, rect.top, rect.right, rect.bottom }, colour);
}

// Each row dy spans a half-width from the ellipse equation. With radius 10 by 10 at dy = 6, sqrt(1
// - 36/100) * 10 = 8, so the row is 17 pixels wide (centre ±8).
void Painter::Ellipse(int centreX, int centreY, int radiusX, int radiusY, platform::Pixel colour)
{
    if (radiusX <= 0 || radiusY <= 0)
        return;
    for (int dy = -radiusY; dy <= radiusY; ++dy) {
        // The max guards the sqrt against a tiny negative value from rounding when dy is ±radiusY.
        const double across = radiusX * std::sqrt(std::max(0.0, 1.0 - static_cast<double>(dy * dy) / (radiusY * radiusY)));
        const int half = static_cast<int>(std::lround(across));
        Fill(platform::Rect { centreX - half, centreY + dy, centreX + half + 1, centreY + dy + 1 }, colour);
    }
}

// Scanline fill: for each row it finds where the row's centre line crosses the three edges and
// fills between the leftmost and rightmost crossings. For (0,0), (10,10), (0,10), row 4 samples at
// 4.5. It crosses the slanted edge at x = 4.5 and the left edge at x = 0, so it fills x = 0 to 5.
void Painter::Triangle(int x0, int y0, int x1, int y1, int x2, int y2, platform::Pixel colour)
{
    const int top = std::min({ y0, y1, y2 });
    const int bottom = std::max({ y0, y1, y2 });
    const int corners[3][2] = { { x0, y0 }, { x1, y1 }, { x2, y2 } };
    for (int y = top; y <= bottom; ++y) {
        // Where the row's middle crosses the edges: the span between the outermost crossings.
        const double row = y + 0.5;
        double from = 1e9;
        double to = -1e9;
        for (int i = 0; i < 3; ++i) {
            const double ax = corners[i][0], ay = corners[i][1];
            const double bx = corners[(i + 1) % 3][0], by = corners[(i + 1) % 3][1];
            // Horizontal edges are skipped; they would divide by zero, and the edges beside them
            // already give the row's ends.
            if ((row < std::min(ay, by)) || (row > std::max(ay, by)) || ay == by)
                continue;
            const double x = ax + (row - ay) * (bx - ax) / (by - ay);
            from = std::min(from, x);
            to = std::max(to, x);
        }
        // When no edge is crossed, from stays above to and the row is left empty.
        if (from <= to)
            Fill(platform::Rect { static_cast<int>(std::lround(from)), y, static_cast<int>(std::lround(to)) + 1, y + 1 },
                colour);
    }
}

int Painter::TextWidth(std::string_view text, int scale)
{
    return static_cast<int>(text.size()) * kGlyphWidth * scale;
}

int Painter::TextHeight(int scale)
{
    return kGlyphHeight * scale;
}

void Painter::Text(int left, int top, std::string_view text, int scale, platform::Pixel colour)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Bytes outside the printable range 32 to 126 are drawn as '?'.
        const unsigned char* glyph = kGlyphs[(c >= 32 && c < 127) ? c - 32 : '?' - 32];
        const int glyphLeft = left + static_cast<int>(i) * kGlyphWidth * scale;
        for (int row = 0; row < kGlyphHeight; ++row)
            for (int column = 0; column < kGlyphWidth; ++column)
                if (glyph[row] & (1u << (kGlyphWidth - 1 - column)))
                    Fill(platform::RectOfSize(glyphLeft + column * scale, top + row * scale, scale, scale), colour);
    }
}

// Steps the scale down until the text fits the width (less 2 pixels each side) and the height. It
// stops at 1 even when the text still does not fit, and the centring offset may then be negative.
// At scale 3, "PLAY" needs 72 by 39 pixels.
void Painter::CentredText(const platform::Rect& rect, std::string_view text, int maxScale, platform::Pixel colour)
{
    int scale = maxScale;
    while (scale > 1 && (TextWidth(text, scale) > rect.Width() - 4 || TextHeight(scale) > rect.Height()))
        --scale;
    Text(rect.left + (rect.Width() - TextWidth(text, scale)) / 2, rect.top + (rect.Height() - TextHeight(scale)) / 2,
        text, scale, colour);
}

void Painter::Paste(int left, int top, const Painter& other)
{
    m_surface.BltFast(left, top, other.m_surface, other.m_surface.Bounds(), platform::ColourKey::Ignore);
}

std::string Painter::Bitmap() const
{
    return platform::EncodeBitmap24(m_surface);
}

// Each note starts at phase 0. Inside a note the phase grows by each sample's own frequency, so a
// gliding pitch changes smoothly instead of jumping.
std::string ToneSound(std::initializer_list<Tone> tones, double volume)
{
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        // A 200 ms note gives 22050 * 200 / 1000 = 4410 samples.
        const int count = kSampleRate * tone.milliseconds / 1000;
        // A short rise and fall keeps each note from clicking.
        const int ramp = std::min(count / 4, kSampleRate / 200);
        double phase = 0.0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / std::max(1, count - 1);
            const double hz = tone.startHz + (tone.endHz - tone.startHz) * t;
            phase += 2.0 * std::numbers::pi * hz / kSampleRate;
            double envelope = 1.0;
            if (i < ramp)
                envelope = static_cast<double>(i) / ramp;
            else if (i >= count - ramp)
                envelope = static_cast<double>(count - 1 - i) / ramp;
            samples.push_back(static_cast<std::int16_t>(std::lround(std::sin(phase) * envelope * volume * 32767.0)));
        }
    }
    // Two bytes per 16-bit mono sample.
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // The RIFF size counts everything after these first 8 bytes: the 36 header bytes that follow
    // plus the data.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2); // plain samples
    PutLittleEndian(bytes, 1, 2); // one channel
    PutLittleEndian(bytes, kSampleRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample, for one 16-bit channel.
    PutLittleEndian(bytes, kSampleRate * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    for (std::int16_t sample : samples)
        PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

} // namespace bc
