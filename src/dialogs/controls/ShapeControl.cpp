/*
 * Paints a rectangle, a rounded rectangle or a line in an edge colour, with an optional fill. For
 * lines, SetLine stores the two end points and recomputes the bounds around them, while Draw uses
 * the points themselves.
 */
#include "dialogs/controls/ShapeControl.h"

#include "dialogs/controls/DialogPaint.h"

#include <algorithm>

namespace bc {

ShapeControl::ShapeControl(std::string name, Shape shape, const platform::Rect& bounds)
    : DialogControl(std::move(name), ControlKind::Shape, bounds), m_shape(shape)
{
}

void ShapeControl::SetFill(std::optional<platform::Pixel> fill)
{
    m_fill = fill;
    Changed();
}

void ShapeControl::SetEdge(platform::Pixel edge, int width)
{
    m_edge = edge;
    // Widths below 1 become 1.
    m_nEdgeWidth = std::max(width, 1);
    Changed();
}

void ShapeControl::SetLine(int x1, int y1, int x2, int y2)
{
    m_nX1 = x1;
    m_nY1 = y1;
    m_nX2 = x2;
    m_nY2 = y2;
    // The +1 makes the bounds hold both end pixels; e.g. (5,3) to (2,8) gives bounds from 2,3 to
    // 6,9.
    SetBounds(platform::Rect { std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1 });
    Changed();
}

void ShapeControl::Draw(platform::Surface& target) const
{
    if (!Visible())
        return;
    const platform::Rect& box = Bounds();
    switch (m_shape) {
    case Shape::Line:
        dialog_paint::DrawLine(target, m_nX1, m_nY1, m_nX2, m_nY2, m_edge, m_nEdgeWidth);
        return;
    case Shape::RoundedRectangle:
        // The corners' radius follows the height, as a bar of any width keeps its ends round.
        dialog_paint::DrawRoundedRect(target, box, box.Height() / 4, m_fill.value_or(m_edge), m_edge);
        return;
    case Shape::Rectangle:
        if (m_fill)
            dialog_paint::FillRect(target, box, *m_fill);
        // These edges are one pixel wide whatever the edge width; only the line passes that width
        // to DrawLine.
        dialog_paint::FillRect(target, platform::Rect { box.left, box.top, box.right, box.top + 1 }, m_edge);
        dialog_paint::FillRect(target, platform::Rect { box.left, box.bottom - 1, box.right, box.bottom }, m_edge);
        dialog_paint::FillRect(target, platform::Rect { box.left, box.top, box.left + 1, box.bottom }, m_edge);
        dialog_paint::FillRect(target, platform::Rect { box.right - 1, box.top, box.right, box.bottom }, m_edge);
        return;
    }
}

} // namespace bc
