/*
 * Keeps the set of launch windows and their standing on the desktop: a z-order list with the
 * front-most last, the order in which windows were first shown, and which have shown a frame.
 * FormShown and FormHidden keep the lists current; on the desktop FormShown makes each real window
 * once, through EnsureDesktopWindow, and routes its input through an ObservedInput that reports
 * each event to the observer before the form handles it. PresentChanged then draws the visible
 * windows that need it, and the first frame each form shows runs the first-frame hook once.
 * Headless, only the lists are kept.
 */
#include "dialogs/controls/DialogWindows.h"

#include "shell/Strings.h"

#include <algorithm>

namespace bc {

// Passes a desktop window's input on to its form, telling the observer first.
class DialogWindows::ObservedInput final : public platform::InputSink {
public:
    ObservedInput(DialogWindows& windows, DialogForm& form) : m_windows(windows), m_form(form) { }

    void OnMouseDown(int x, int y) override
    {
        Tell(Input::MouseDown, x, y);
        m_form.OnMouseDown(x, y);
    }
    void OnMouseMove(int x, int y) override
    {
        Tell(Input::MouseMove, x, y);
        m_form.OnMouseMove(x, y);
    }
    void OnMouseUp(int x, int y) override
    {
        Tell(Input::MouseUp, x, y);
        m_form.OnMouseUp(x, y);
    }
    void OnEscape() override
    {
        Tell(Input::Escape, 0, 0);
        m_form.OnEscape();
    }
    void OnFocusChanged(bool active) override
    {
        Tell(active ? Input::FocusOn : Input::FocusOff, 0, 0);
        m_form.OnFocusChanged(active);
    }
    void OnCloseRequested() override
    {
        Tell(Input::CloseRequested, 0, 0);
        m_form.OnCloseRequested();
    }

private:
    // With no observer set the event goes only to the form; events without a position report 0, 0.
    void Tell(Input input, int x, int y) const
    {
        if (m_windows.m_inputObserver)
            m_windows.m_inputObserver(m_form, input, x, y);
    }

    DialogWindows& m_windows;
    DialogForm& m_form;
};

DialogWindows::DialogWindows(Mode mode, std::ostream& log) : m_mode(mode), m_log(log) { }

DialogWindows::~DialogWindows() = default;

DialogForm* DialogWindows::Find(const std::string& name) const
{
    // A linear search; if two forms share a name, the one adopted first is returned.
    for (const auto& form : m_forms)
        if (EqualsNoCase(form->Name(), name))
            return form.get();
    return nullptr;
}

DialogForm* DialogWindows::Front() const
{
    // Walks from the front-most end, skipping hidden and minimised forms, so a minimised window
    // passes the input to the one behind it.
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it)
        if ((*it)->Visible() && !(*it)->Minimised())
            return *it;
    return nullptr;
}

std::vector<const DialogForm*> DialogWindows::Shown() const
{
    std::vector<const DialogForm*> shown;
    for (const DialogForm* form : m_firstShown)
        if (form->Visible())
            shown.push_back(form);
    return shown;
}

void DialogWindows::RestoreMinimised()
{
    // Iterates a copy of the list, so a Restore that goes back through FormShown cannot disturb
    // the loop.
    for (DialogForm* form : std::vector<DialogForm*>(m_firstShown))
        if (form->Visible() && form->Minimised())
            form->Restore();
}

platform::DesktopArea DialogWindows::Desktop() const
{
    // Headless placement, such as centring, is worked out in this fixed area.
    if (Headless())
        return platform::DesktopArea { 0, 0, 1024, 768 };
    return platform::DialogWindow::Desktop();
}

void DialogWindows::FormShown(DialogForm& form)
{
    // Erasing then appending moves the form to the front even when it was shown before;
    // m_firstShown keeps only its first appearance, so Shown keeps the original order.
    std::erase(m_zOrder, &form);
    m_zOrder.push_back(&form);
    if (std::find(m_firstShown.begin(), m_firstShown.end(), &form) == m_firstShown.end())
        m_firstShown.push_back(&form);
    // When no desktop window can be made, the form still stands in the lists as shown; only the
    // desktop steps are skipped.
    if (Headless() || !EnsureDesktopWindow(form))
        return;
    platform::DialogWindow& window = *form.DesktopWindow();
    window.MoveTo(form.Left(), form.Top());
    window.Restore();
    // Marks the picture as changed so the next PresentChanged draws it into the window.
    form.Invalidate();
}

void DialogWindows::FormHidden(DialogForm& form)
{
    if (form.DesktopWindow())
        form.DesktopWindow()->Hide();
}

bool DialogWindows::EnsureDesktopWindow(DialogForm& form)
{
    if (form.DesktopWindow())
        return true;
    platform::DialogWindowOptions options;
    options.caption = form.Caption();
    options.width = form.Width();
    options.height = form.Height();
    options.shaped = form.Shaped();
    std::string error;
    // The sink is stored before Open so the reference the window keeps stays valid for the life of
    // this set.
    m_inputs.push_back(std::make_unique<ObservedInput>(*this, form));
    form.DesktopWindow() = platform::DialogWindow::Open(options, *m_inputs.back(), error);
    // Any error text is logged whether or not a window came back; only a null window sets Failed.
    if (!error.empty())
        m_log << "[dialogs] " << form.Name() << ": " << error << std::endl;
    if (!form.DesktopWindow()) {
        m_bFailed = true;
        return false;
    }
    return true;
}

void DialogWindows::Present(DialogForm& form)
{
    platform::DialogWindow& window = *form.DesktopWindow();
    // When the window does not take the frame nothing more happens, so the hook waits for the
    // first present that succeeds.
    if (!window.Present(form.Render()))
        return;
    // Checking m_presentedOnce makes the hook run at most once per form.
    if (std::find(m_presentedOnce.begin(), m_presentedOnce.end(), &form) != m_presentedOnce.end())
        return;
    m_presentedOnce.push_back(&form);
    if (m_firstFrameHook)
        m_firstFrameHook(form);
}

void DialogWindows::PresentChanged()
{
    if (Headless())
        return;
    // The front window first: it is the one the player looks at.
    for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
        DialogForm& form = **it;
        // Drawn when its own picture changed or the desktop window asks for a redraw, and only
        // when visible, not minimised and with a desktop window.
        if (form.Visible() && !form.Minimised() && form.DesktopWindow()
            && (form.NeedsDrawing() || form.DesktopWindow()->NeedsRedraw()))
            Present(form);
    }
}

void DialogWindows::PresentNow(DialogForm& form)
{
    // Unlike PresentChanged, this does not check NeedsDrawing, so an unchanged picture is drawn
    // again.
    if (!Headless() && form.Visible() && form.DesktopWindow())
        Present(form);
}

void DialogWindows::WriteDump(std::ostream& out) const
{
    const DialogForm* front = Front();
    // For example, front Setup with Setup and Options shown gives "dialogs front=Setup
    // shown=Setup,Options"; with nothing shown it is "dialogs front=- shown=-" and no control
    // lines follow.
    out << "dialogs front=" << (front ? front->Name() : "-") << " shown=";
    const std::vector<const DialogForm*> shown = Shown();
    if (shown.empty())
        out << '-';
    for (std::size_t i = 0; i < shown.size(); ++i)
        out << (i ? "," : "") << shown[i]->Name();
    out << '\n';
    if (front)
        for (const auto& control : front->Controls())
            out << control->DumpLine() << '\n';
}

} // namespace bc
