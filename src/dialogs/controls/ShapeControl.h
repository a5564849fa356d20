#pragma once

#include "dialogs/controls/DialogControl.h"

#include <optional>

namespace bc {

// A shape drawn on the window: a rectangle, a rounded rectangle or a line.
// A line runs between two points in window pixels; its bounds are the
// rectangle around them.
class ShapeControl final : public DialogControl {
public:
    enum class Shape { Rectangle, RoundedRectangle, Line };

    ShapeControl(std::string name, Shape shape, const platform::Rect& bounds);

    Shape GetShape() const { return m_shape; }
    // Nothing leaves the inside clear.
    void SetFill(std::optional<platform::Pixel> fill);
    void SetEdge(platform::Pixel edge, int width = 1);
    // Lines only: the two points; the bounds follow.
    void SetLine(int x1, int y1, int x2, int y2);
    int X1() const { return m_nX1; }
    int Y1() const { return m_nY1; }
    int X2() const { return m_nX2; }
    int Y2() const { return m_nY2; }

    bool HitTest(int, int) const override { return false; }
    void Draw(platform::Surface& target) const override;

private:
    Shape m_shape;
    std::optional<platform::Pixel> m_fill;
    platform::Pixel m_edge = 0;
    int m_nEdgeWidth = 1;
    int m_nX1 = 0;
    int m_nY1 = 0;
    int m_nX2 = 0;
    int m_nY2 = 0;
};

} // namespace bc
