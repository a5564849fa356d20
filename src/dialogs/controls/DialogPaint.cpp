/*
 * Paints shapes straight into a Surface: rectangle fills, thick lines, rounded boxes and raised
 * buttons with fitted text. Every shape goes through FillRect, which skips empty rectangles, so
 * zero or inverted sizes draw nothing instead of reaching the surface's fill.
 */
#include "dialogs/controls/DialogPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace bc::dialog_paint {

using platform::MakePixel;
using platform::Pixel;
using platform::Rect;

void FillRect(platform::Surface& target, const Rect& rect, Pixel colour)
{
    if (!rect.IsEmpty())
        target.BltColorFill(rect, colour);
}

void DrawLine(platform::Surface& target, int x1, int y1, int x2, int y2, Pixel colour, int width)
{
    // Bresenham's walk; a wide line stamps a square at every step.
    const int half = (std::max(width, 1) - 1) / 2;
    const int side = std::max(width, 1);
    const int dx = std::abs(x2 - x1);
    // dy is kept negative so one error sum balances both axes in every direction. Tracing (0, 0)
    // to (3, 1): dx 3, dy -1, error 2; the points stamped are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dy = -std::abs(y2 - y1);
    const int stepX = x1 < x2 ? 1 : -1;
    const int stepY = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1;
    int y = y1;
    for (;;) {
        FillRect(target, platform::RectOfSize(x - half, y - half, side, side), colour);
        // The point is stamped before this test, so both ends are drawn and a line whose ends
        // coincide still stamps one square.
        if (x == x2 && y == y2)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void DrawRoundedRect(platform::Surface& target, const Rect& rect, int radius, Pixel fill, Pixel edge)
{
    if (rect.IsEmpty())
        return;
    // The radius is kept between 0 and half the shorter side, so corners meet at most in the
    // middle and a negative radius gives square corners.
    radius = std::clamp(radius, 0, std::min(rect.Width(), rect.Height()) / 2);
    // How far the rounded corner pushes in the ends of the row `corner` rows
    // from the nearer of the top and bottom edges.
    auto inset = [radius](int corner) {
        if (corner >= radius)
            return 0;
        // The circle is sampled at the row's middle, hence the 0.5: radius 4, corner 0 gives dy
        // 3.5, sqrt(16 - 12.25) = 1.94, floored to 1, an inset of 3.
        const double dy = radius - corner - 0.5;
        return radius - static_cast<int>(std::floor(std::sqrt(std::max(0.0, double(radius) * radius - dy * dy))));
    };
    for (int y = rect.top; y < rect.bottom; ++y) {
        // Rows count from the nearer of the top and bottom edges, so the lower corners mirror the
        // upper ones.
        const int corner = std::min(y - rect.top, rect.bottom - 1 - y);
        const int in = inset(corner);
        const int left = rect.left + in;
        const int right = rect.right - in;
        if (left >= right)
            continue;
        // The first and last rows are all edge colour; rows between are filled between their
        // insets.
        FillRect(target, Rect { left, y, right, y + 1 }, corner == 0 ? edge : fill);
        // The edge follows the curve: across the step to the row nearer the edge.
        const int outer = corner > 0 ? inset(corner - 1) : in;
        // Clamped to the row's other end so the edge span cannot cross it on narrow shapes.
        const int edgeLeft = std::min(rect.left + std::max(outer, in + 1), right);
        FillRect(target, Rect { left, y, edgeLeft, y + 1 }, edge);
        FillRect(target, Rect { std::max(rect.right - std::max(outer, in + 1), left), y, right, y + 1 }, edge);
    }
}

void DrawPlainButton(platform::Surface& target, const Rect& rect, const std::string& word, bool highlighted)
{
    if (rect.IsEmpty())
        return;
    const Pixel face = highlighted ? MakePixel(255, 255, 160) : MakePixel(224, 224, 224);
    const Pixel light = MakePixel(255, 255, 255);
    const Pixel dark = MakePixel(64, 64, 64);
    FillRect(target, rect, face);
    FillRect(target, Rect { rect.left, rect.top, rect.right, rect.top + 1 }, light);
    FillRect(target, Rect { rect.left, rect.top, rect.left + 1, rect.bottom }, light);
    FillRect(target, Rect { rect.left, rect.bottom - 1, rect.right, rect.bottom }, dark);
    FillRect(target, Rect { rect.right - 1, rect.top, rect.right, rect.bottom }, dark);
    platform::FontSpec font;
    font.bold = true;
    // Sizes are tried from largest down; the first that fits the rect less 4 pixels across and 2
    // down is kept, and if none fits the loop leaves the smallest, 6.75.
    for (double points : { 14.25, 12.0, 9.0, 6.75 }) {
        font.points = points;
        const platform::TextSize size = platform::MeasureText(word, font);
        if (size.width <= rect.Width() - 4 && size.height <= rect.Height() - 2)
            break;
    }
    // Measured again for the size the loop left in font; the text is centred vertically in the
    // whole rect and drawn unwrapped between 2-pixel side insets.
    const platform::TextSize size = platform::MeasureText(word, font);
    const int top = rect.top + (rect.Height() - size.height) / 2;
    platform::DrawText(target, Rect { rect.left + 2, top, rect.right - 2, rect.bottom - 1 }, word, font,
        MakePixel(0, 0, 0), platform::TextAlign::Centre, platform::TextWrap::None);
}

} // namespace bc::dialog_paint
