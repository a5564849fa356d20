#pragma once

#include "platform/pictures/Surface.h"
#include "platform/windows/DialogText.h"

#include <string>

// Drawing on a window's picture: the few shapes the launch windows use.
namespace bc::dialog_paint {

void FillRect(platform::Surface& target, const platform::Rect& rect, platform::Pixel colour);
// A straight line of the given width from (x1, y1) to (x2, y2), end point
// included, each point a square of width pixels centred on the line.
void DrawLine(platform::Surface& target, int x1, int y1, int x2, int y2, platform::Pixel colour, int width = 1);
// A rectangle with corners rounded by radius, filled, with a one-pixel edge.
void DrawRoundedRect(platform::Surface& target, const platform::Rect& rect, int radius, platform::Pixel fill,
    platform::Pixel edge);
// A plain raised button: a face with light top-left and dark bottom-right
// edges, and the word centred on it in the largest of a few sizes that fits.
void DrawPlainButton(platform::Surface& target, const platform::Rect& rect, const std::string& word, bool highlighted);

} // namespace bc::dialog_paint
