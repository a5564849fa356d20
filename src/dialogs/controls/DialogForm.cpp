/*
 * A launch window that owns its controls in the order added and draws them over a back colour and
 * background lines. It turns mouse events into button highlighting, focus, option choice and the
 * window's On calls. Picture controls with positive indexes come in pairs: an odd index is a
 * button and the next even index is its highlighted twin, and only one of the two shows at a time.
 * Changes only set a flag through Invalidate; Render redraws and clears it. m_ptrPressed and
 * m_ptrFocused point into the owned controls, so RemoveControl clears them before deleting.
 */
#include "dialogs/controls/DialogForm.h"

#include "dialogs/controls/DialogPaint.h"
#include "dialogs/controls/DialogWindows.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/controls/OptionControl.h"
#include "dialogs/controls/PictureControl.h"
#include "shell/Strings.h"

#include <utility>

namespace bc {

DialogForm::DialogForm(std::string name, DialogWindows& windows) : m_strName(std::move(name)), m_windows(windows) { }

DialogForm::~DialogForm() = default;

void DialogForm::SetCaption(std::string caption)
{
    m_strCaption = std::move(caption);
}

void DialogForm::SetSize(int width, int height)
{
    // The size is never smaller than 1 by 1. An unchanged size returns before the desktop window
    // or a redraw is touched.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_nWidth && height == m_nHeight)
        return;
    m_nWidth = width;
    m_nHeight = height;
    if (m_ptrDesktopWindow)
        m_ptrDesktopWindow->Resize(width, height);
    Invalidate();
}

void DialogForm::SetBackColour(platform::Pixel colour)
{
    m_backColour = colour;
    Invalidate();
}

void DialogForm::MoveTo(int left, int top)
{
    m_nLeft = left;
    m_nTop = top;
    if (m_ptrDesktopWindow)
        m_ptrDesktopWindow->MoveTo(left, top);
}

void DialogForm::CentreOnDesktop()
{
    const platform::DesktopArea desktop = m_windows.Desktop();
    // Integer halves: a 400-wide form on a desktop at x 0 and 1024 wide gets left 312. A form
    // wider than the desktop gets a left before the desktop's.
    MoveTo(desktop.x + (desktop.width - m_nWidth) / 2, desktop.y + (desktop.height - m_nHeight) / 2);
}

void DialogForm::Show()
{
    m_bVisible = true;
    m_bMinimised = false;
    // Unlike Hide, there is no early return, so the window list is told even when the form already
    // shows.
    m_windows.FormShown(*this);
}

void DialogForm::Hide()
{
    if (!m_bVisible)
        return;
    m_bVisible = false;
    // Dropping the press means a release arriving after the form is shown again does not complete
    // the earlier press.
    m_ptrPressed = nullptr;
    m_bButtonDown = false;
    m_windows.FormHidden(*this);
}

void DialogForm::Minimise()
{
    if (!m_bVisible || m_bMinimised)
        return;
    m_bMinimised = true;
    if (m_ptrDesktopWindow)
        m_ptrDesktopWindow->Minimise();
}

void DialogForm::Restore()
{
    if (!m_bVisible)
        return;
    m_bMinimised = false;
    m_windows.FormShown(*this);
}

void DialogForm::AddControl(std::unique_ptr<DialogControl> control)
{
    // With the owner set, the control's own changes mark this form for drawing.
    control->SetOwner(this);
    m_controls.push_back(std::move(control));
    Invalidate();
}

void DialogForm::RemoveControl(const DialogControl* control)
{
    // Both pointers are cleared before the control is destroyed, so neither is left dangling.
    if (m_ptrPressed == control)
        m_ptrPressed = nullptr;
    if (m_ptrFocused == control)
        m_ptrFocused = nullptr;
    const auto removed = std::erase_if(m_controls, [control](const auto& owned) { return owned.get() == control; });
    if (removed)
        Invalidate();
}

DialogControl* DialogForm::Control(const std::string& name) const
{
    for (const auto& control : m_controls)
        if (EqualsNoCase(control->Name(), name))
            return control.get();
    return nullptr;
}

PictureControl* DialogForm::Picture(int index) const
{
    for (const auto& control : m_controls)
        if (control->Kind() == ControlKind::Picture) {
            auto* picture = static_cast<PictureControl*>(control.get());
            // Index 0 and negative indexes never match, so unnumbered pictures are never found.
            if (picture->Index() == index && index > 0)
                return picture;
        }
    return nullptr;
}

LabelControl* DialogForm::Label(const std::string& name) const
{
    DialogControl* control = Control(name);
    // The kind is checked before the cast, so a name of another kind gives null.
    return control && control->Kind() == ControlKind::Label ? static_cast<LabelControl*>(control) : nullptr;
}

OptionControl* DialogForm::Option(const std::string& name) const
{
    DialogControl* control = Control(name);
    return control && control->Kind() == ControlKind::Option ? static_cast<OptionControl*>(control) : nullptr;
}

DialogControl* DialogForm::ControlAt(int x, int y) const
{
    // The search starts from the last control added, which is drawn on top, so the topmost visible
    // control wins.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it)
        if ((*it)->HitTest(x, y))
            return it->get();
    return nullptr;
}

void DialogForm::ChooseOption(const std::string& name)
{
    OptionControl* chosen = Option(name);
    if (!chosen)
        return;
    for (const auto& control : m_controls)
        if (control->Kind() == ControlKind::Option) {
            auto* option = static_cast<OptionControl*>(control.get());
            if (option != chosen && EqualsNoCase(option->Group(), chosen->Group()))
                option->SetValue(false);
        }
    chosen->SetValue(true);
}

void DialogForm::AddBackgroundLine(int x1, int y1, int x2, int y2, platform::Pixel colour)
{
    m_backgroundLines.push_back(BackgroundLine { x1, y1, x2, y2, colour });
    Invalidate();
}

void DialogForm::PlaceCaptionButtons(int minimiseIndex, int beepIndex, int closeIndex)
{
    // The buttons sit 32 pixels apart and 9 down: on a 400-wide form the lefts are 295, 327 and
    // 359. Only the pictures with the given indexes move.
    const int lefts[] = { m_nWidth - 105, m_nWidth - 73, m_nWidth - 41 };
    const int indexes[] = { minimiseIndex, beepIndex, closeIndex };
    for (int i = 0; i < 3; ++i)
        if (PictureControl* picture = Picture(indexes[i]))
            picture->MoveTo(lefts[i], 9);
}

void DialogForm::AlignButtonPairs(int first, int last)
{
    for (int index = first; index <= last; ++index) {
        // Only even indexes are moved, each one pixel right and down of the odd button before it.
        // With first 1 and last 6, picture 2 is aligned to 1, 4 to 3 and 6 to 5.
        if (index % 2 != 0)
            continue;
        PictureControl* even = Picture(index);
        PictureControl* odd = Picture(index - 1);
        if (even && odd)
            even->MoveTo(odd->Bounds().left + 1, odd->Bounds().top + 1);
    }
}

void DialogForm::HighlightButton(int index)
{
    for (const auto& control : m_controls)
        if (control->Kind() == ControlKind::Picture) {
            auto* picture = static_cast<PictureControl*>(control.get());
            // Every pair is reset first: buttons shown, highlighted twins hidden. SetVisible
            // ignores unchanged values, so repeated calls on the same state request no redraw.
            if (picture->Index() > 0)
                picture->SetVisible(picture->Index() % 2 != 0);
        }
    // A non-positive or even index, such as the -1 passed when the pointer is over no control,
    // only clears the highlight.
    if (index <= 0 || index % 2 == 0)
        return;
    PictureControl* odd = Picture(index);
    PictureControl* even = Picture(index + 1);
    if (odd && even) {
        odd->SetVisible(false);
        even->SetVisible(true);
    }
}

void DialogForm::UpdateLinkLabels(const DialogControl* under)
{
    // Only forms with m_bLinkLabels set treat Label2 and Label3 as links. The one under the
    // pointer is underlined and italic, and the other is plain.
    if (!m_bLinkLabels)
        return;
    LabelControl* web = Label("Label2");
    LabelControl* support = Label("Label3");
    for (LabelControl* label : { web, support })
        if (label) {
            const bool lit = label == under;
            label->SetUnderline(lit);
            label->SetItalic(lit);
        }
}

void DialogForm::Draw(platform::Surface& target) const
{
    dialog_paint::FillRect(target, target.Bounds(), m_backColour);
    for (const BackgroundLine& line : m_backgroundLines)
        dialog_paint::DrawLine(target, line.x1, line.y1, line.x2, line.y2, line.colour);
    for (const auto& control : m_controls)
        control->Draw(target);
}

platform::Surface DialogForm::Snapshot() const
{
    // Draws into a fresh picture, leaving m_rendered and the drawing flag alone.
    platform::Surface picture(m_nWidth, m_nHeight);
    Draw(picture);
    return picture;
}

const platform::Surface& DialogForm::Render()
{
    // Drawing starts by filling the whole form: the new picture needs no clearing.
    if (m_rendered.Width() != m_nWidth || m_rendered.Height() != m_nHeight)
        m_rendered = platform::Surface(m_nWidth, m_nHeight, platform::Surface::Contents::Undefined);
    Draw(m_rendered);
    m_bNeedsDrawing = false;
    return m_rendered;
}

void DialogForm::Invalidate()
{
    m_bNeedsDrawing = true;
}

platform::PointerShape DialogForm::PointerAt(int x, int y) const
{
    const DialogControl* under = ControlAt(x, y);
    return under ? under->Pointer() : platform::PointerShape::Arrow;
}

void DialogForm::OnMouseMove(int x, int y)
{
    // The pointer shape follows the pointer even when the form is disabled or hidden.
    if (m_ptrDesktopWindow)
        m_ptrDesktopWindow->SetPointer(PointerAt(x, y));
    if (!m_bEnabled || !m_bVisible)
        return;
    DialogControl* under = ControlAt(x, y);
    if (!under) {
        HighlightButton(-1);
        UpdateLinkLabels(nullptr);
        return;
    }
    if (under->Kind() == ControlKind::Picture) {
        const int index = static_cast<PictureControl*>(under)->Index();
        // An even index is the lit twin already showing under the pointer, so the highlight stays.
        // Controls other than pictures and link labels change nothing.
        if (index > 0 && index % 2 != 0)
            HighlightButton(index);
    } else if (under->Kind() == ControlKind::Label
        && (EqualsNoCase(under->Name(), "Label2") || EqualsNoCase(under->Name(), "Label3"))) {
        UpdateLinkLabels(under);
    }
}

void DialogForm::OnMouseDown(int x, int y)
{
    // Cleared first, so a press on a disabled or hidden form leaves nothing to release.
    m_ptrPressed = nullptr;
    m_bButtonDown = false;
    if (!m_bEnabled || !m_bVisible)
        return;
    DialogControl* under = ControlAt(x, y);
    m_ptrPressed = under;
    // A press on empty space is still recorded, with no control, so a release on empty space
    // counts as a background click.
    m_bButtonDown = true;
    if (!under)
        return;
    const ControlKind kind = under->Kind();
    // Only pictures, options and bars take focus.
    if ((kind == ControlKind::Picture || kind == ControlKind::Option || kind == ControlKind::Bar) && under != m_ptrFocused) {
        if (const DialogControl* lost = std::exchange(m_ptrFocused, under))
            OnLostFocus(*lost);
        // What the window did may have taken the control off it.
        if (m_ptrPressed != under)
            return;
    }
    if (kind == ControlKind::Picture) {
        const int index = static_cast<PictureControl*>(under)->Index();
        // A press on the lit twin counts as its odd button: index 4 reports 3.
        if (index > 0)
            OnPictureButton(index % 2 != 0 ? index : index - 1);
    } else if (kind == ControlKind::Option) {
        ChooseOption(under->Name());
    }
    // The picture button's action may have hidden this window.
    if (m_bVisible)
        OnControlDown(*under, x, y);
}

void DialogForm::OnMouseUp(int x, int y)
{
    const DialogControl* pressed = m_ptrPressed;
    const bool wasDown = m_bButtonDown;
    m_ptrPressed = nullptr;
    m_bButtonDown = false;
    if (!m_bEnabled || !m_bVisible || !wasDown)
        return;
    DialogControl* under = ControlAt(x, y);
    // A label click needs the press and the release on the same label. A background click needs
    // both on no control.
    if (pressed && pressed == under && under->Kind() == ControlKind::Label)
        OnLabelClick(*static_cast<LabelControl*>(under));
    else if (!under && !pressed)
        OnBackgroundClick();
}

void DialogForm::OnCloseRequested()
{
    OnDesktopClose();
}

} // namespace bc
