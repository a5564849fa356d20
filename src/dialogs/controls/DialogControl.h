#pragma once

#include "platform/pictures/Rect.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/DialogWindow.h"

#include <string>

namespace bc {

class DialogForm;

// What a control is, as the harness dump names it.
enum class ControlKind { Picture, Label, Option, Frame, Shape, Bar };
const char* ControlKindName(ControlKind kind);

// One control of a launch window: a named rectangle in the window's pixels
// that draws itself onto the window's picture. Controls are drawn in the
// order they were added, so a later control lies on top of an earlier one.
// Every change that alters the look asks the window to be drawn again.
class DialogControl {
public:
    DialogControl(std::string name, ControlKind kind, const platform::Rect& bounds);
    virtual ~DialogControl() = default;
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;

    const std::string& Name() const { return m_strName; }
    ControlKind Kind() const { return m_kind; }
    const platform::Rect& Bounds() const { return m_bounds; }
    void SetBounds(const platform::Rect& bounds);
    // Keeps the size.
    void MoveTo(int left, int top);
    bool Visible() const { return m_bVisible; }
    void SetVisible(bool visible);

    // Whether the point (window pixels) lies on the control while it shows.
    virtual bool HitTest(int x, int y) const;
    virtual platform::PointerShape Pointer() const { return platform::PointerShape::Arrow; }
    virtual void Draw(platform::Surface& target) const = 0;
    // What the dump adds after the common fields: " key=value" pairs.
    virtual std::string DumpFields() const { return {}; }
    // The dump line: `NAME kind=KIND x=N y=N w=N h=N visible=0|1` and the fields.
    std::string DumpLine() const;

    // Set when the control joins a window.
    void SetOwner(DialogForm* owner) { m_ptrOwner = owner; }

protected:
    // The look changed: the window draws again.
    void Changed();

private:
    std::string m_strName;
    ControlKind m_kind;
    platform::Rect m_bounds;
    bool m_bVisible = true;
    DialogForm* m_ptrOwner = nullptr;
};

} // namespace bc
