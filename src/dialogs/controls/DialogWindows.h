#pragma once

#include "dialogs/controls/DialogForm.h"
#include "platform/windows/DialogWindow.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace bc {

// Every window before the game, and how they stand on the desktop: which
// were shown and in what order, which is in front. Headless there is no
// desktop: the windows exist only here, and the harness drives the front one.
// On the desktop each window gets a real borderless window the first time it
// is shown, and PresentChanged shows what changed.
class DialogWindows {
public:
    enum class Mode { Headless, Desktop };
    // What a desktop window passes on to its window (see InputSink).
    enum class Input { MouseDown, MouseMove, MouseUp, Escape, FocusOn, FocusOff, CloseRequested };
    // Told of every event before the window takes it, with the position in
    // the window's pixels (0, 0 for the others).
    using InputObserver = std::function<void(const DialogForm& form, Input input, int x, int y)>;

    // log receives the lines the windows write as they go (the headless
    // harness's standard error).
    DialogWindows(Mode mode, std::ostream& log);
    ~DialogWindows();
    DialogWindows(const DialogWindows&) = delete;
    DialogWindows& operator=(const DialogWindows&) = delete;

    Mode GetMode() const { return m_mode; }
    bool Headless() const { return m_mode == Mode::Headless; }
    std::ostream& Log() { return m_log; }

    // Takes the window; it lives as long as this set.
    template <typename Form>
    Form& Adopt(std::unique_ptr<Form> form)
    {
        Form& adopted = *form;
        m_forms.push_back(std::move(form));
        return adopted;
    }
    // By name, ignoring case; null when there is none.
    DialogForm* Find(const std::string& name) const;

    // The window that takes the input: the one shown or restored last that is
    // still shown and not minimised; null when none.
    DialogForm* Front() const;
    // The windows shown now, in the order they were first shown.
    std::vector<const DialogForm*> Shown() const;
    // Brings back every shown window that is minimised.
    void RestoreMinimised();

    // The area windows are placed in (1024 x 768 at 0, 0 headless).
    platform::DesktopArea Desktop() const;

    // On the desktop: draws and shows every shown window whose picture
    // changed or was exposed. Headless: nothing.
    void PresentChanged();
    // The same for one window, at once (the progress window while the game loads).
    void PresentNow(DialogForm& form);
    // Called after a window shows its first picture.
    void SetFirstFrameHook(std::function<void(const DialogForm&)> hook) { m_firstFrameHook = std::move(hook); }
    // The session recorder's view of the player's input (none: empty).
    void SetInputObserver(InputObserver observer) { m_inputObserver = std::move(observer); }
    // A window could not be made on the desktop.
    bool Failed() const { return m_bFailed; }

    // The harness dump while the windows are up: the line
    // `dialogs front=WINDOW shown=WINDOW,WINDOW`, then one line per control of
    // the front window.
    void WriteDump(std::ostream& out) const;

    // For DialogForm.
    void FormShown(DialogForm& form);
    void FormHidden(DialogForm& form);

private:
    class ObservedInput;

    bool EnsureDesktopWindow(DialogForm& form);
    void Present(DialogForm& form);

    Mode m_mode;
    std::ostream& m_log;
    InputObserver m_inputObserver;
    // What each desktop window reports to: it outlives the windows, which the forms own.
    std::vector<std::unique_ptr<platform::InputSink>> m_inputs;
    std::vector<std::unique_ptr<DialogForm>> m_forms;
    // Front-most last.
    std::vector<DialogForm*> m_zOrder;
    std::vector<DialogForm*> m_firstShown;
    std::vector<const DialogForm*> m_presentedOnce;
    std::function<void(const DialogForm&)> m_firstFrameHook;
    bool m_bFailed = false;
};

} // namespace bc
