/*
 * Implements the behaviour shared by launch-window controls. Its geometry and visibility setters
 * ask the owning form to redraw only on a real change. It also does hit testing and builds the
 * dump line from the common fields plus each kind's own.
 */
#include "dialogs/controls/DialogControl.h"

#include "dialogs/controls/DialogForm.h"

namespace bc {

const char* ControlKindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Picture:
        return "picture";
    case ControlKind::Label:
        return "label";
    case ControlKind::Option:
        return "option";
    case ControlKind::Frame:
        return "frame";
    case ControlKind::Shape:
        return "shape";
    case ControlKind::Bar:
        return "bar";
    }
    // Reached only for a value outside the enumerators.
    return "-";
}

DialogControl::DialogControl(std::string name, ControlKind kind, const platform::Rect& bounds)
    : m_strName(std::move(name)), m_kind(kind), m_bounds(bounds)
{
}

void DialogControl::SetBounds(const platform::Rect& bounds)
{
    // An unchanged value returns early, so the form is not marked for drawing again.
    if (bounds == m_bounds)
        return;
    m_bounds = bounds;
    Changed();
}

void DialogControl::MoveTo(int left, int top)
{
    SetBounds(platform::RectOfSize(left, top, m_bounds.Width(), m_bounds.Height()));
}

void DialogControl::SetVisible(bool visible)
{
    if (visible == m_bVisible)
        return;
    m_bVisible = visible;
    Changed();
}

bool DialogControl::HitTest(int x, int y) const
{
    // Right and bottom are exclusive, and a hidden control is never hit.
    return m_bVisible && x >= m_bounds.left && x < m_bounds.right && y >= m_bounds.top && y < m_bounds.bottom;
}

std::string DialogControl::DumpLine() const
{
    return m_strName + " kind=" + ControlKindName(m_kind) + " x=" + std::to_string(m_bounds.left) + " y="
        + std::to_string(m_bounds.top) + " w=" + std::to_string(m_bounds.Width()) + " h="
        + std::to_string(m_bounds.Height()) + " visible=" + (m_bVisible ? "1" : "0") + DumpFields();
}

void DialogControl::Changed()
{
    // A control not yet added to a form has no owner, so its changes request nothing.
    if (m_ptrOwner)
        m_ptrOwner->Invalidate();
}

} // namespace bc
