#pragma once

#include "platform/pictures/Surface.h"

#include <string>
#include <string_view>

// Text of the windows before the game, drawn with the Liberation fonts.
// Sizes are points as a Windows form gives them, at 96 pixels to the inch
// (20.25 points are 27 pixels). Text is 8-bit Latin-1, as the game's files are.
namespace bc::platform {

enum class FontFace { Sans };

struct FontSpec {
    FontFace face = FontFace::Sans;
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class TextAlign { Left, Centre, Right };
enum class TextWrap { Words, None };

struct TextSize {
    int width = 0;
    int height = 0;
};

// The font's size in pixels for a size in points.
int FontPixels(double points);

// The size of one line of text (no wrapping); zero when no font can be loaded.
TextSize MeasureText(std::string_view text, const FontSpec& font);

// Draws the text inside the box, clipped to it: lines break at '\n' and, with
// TextWrap::Words, between words that would pass the box's right edge; each
// line is aligned within the box. The glyphs' edges are blended with what the
// target shows. False when no font could be loaded (reported once), in which
// case nothing is drawn.
bool DrawText(Surface& target, const Rect& box, std::string_view text, const FontSpec& font, Pixel colour,
    TextAlign align, TextWrap wrap);

} // namespace bc::platform
