#pragma once

#include "dialogs/controls/DialogControl.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/DialogWindow.h"
#include "platform/windows/InputSink.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class DialogWindows;
class LabelControl;
class OptionControl;
class PictureControl;

// One window before the game: its look (size, colour, caption, the lines of
// its frame), its controls, and the shared behaviour of the launch windows:
// picture buttons in normal and highlighted pairs, link labels, options.
// What the window does lives here and in the subclasses, headless; showing it
// on the desktop is left to DialogWindows, which gives it a real window when
// there is a desktop. Input arrives in the window's own pixels.
class DialogForm : public platform::InputSink {
public:
    DialogForm(std::string name, DialogWindows& windows);
    ~DialogForm() override;
    DialogForm(const DialogForm&) = delete;
    DialogForm& operator=(const DialogForm&) = delete;

    const std::string& Name() const { return m_strName; }
    const std::string& Caption() const { return m_strCaption; }
    void SetCaption(std::string caption);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    void SetSize(int width, int height);
    platform::Pixel BackColour() const { return m_backColour; }
    void SetBackColour(platform::Pixel colour);
    // A shaped window: only what differs from the grey (200, 200, 200) shows.
    bool Shaped() const { return m_bShaped; }

    // ---- Place and state -------------------------------------------------
    int Left() const { return m_nLeft; }
    int Top() const { return m_nTop; }
    void MoveTo(int left, int top);
    void CentreOnDesktop();
    bool Visible() const { return m_bVisible; }
    bool Enabled() const { return m_bEnabled; }
    bool Minimised() const { return m_bMinimised; }
    void Show();
    void Hide();
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    void Minimise();
    // Back from minimised, in front.
    void Restore();

    // ---- Controls --------------------------------------------------------
    template <typename Control>
    Control& Add(std::unique_ptr<Control> control)
    {
        Control& added = *control;
        AddControl(std::move(control));
        return added;
    }
    // Takes the control off the window; nothing when it is not on it.
    void RemoveControl(const DialogControl* control);
    // By name, ignoring case; null when there is none.
    DialogControl* Control(const std::string& name) const;
    const std::vector<std::unique_ptr<DialogControl>>& Controls() const { return m_controls; }
    // Picture1(index); null when the window has none.
    PictureControl* Picture(int index) const;
    LabelControl* Label(const std::string& name) const;
    OptionControl* Option(const std::string& name) const;
    // The topmost visible control at the point; null over the background.
    DialogControl* ControlAt(int x, int y) const;
    // Chooses the option and clears the others of its group.
    void ChooseOption(const std::string& name);

    // ---- The shared look -------------------------------------------------
    // A line drawn on the window's own background, under every control.
    void AddBackgroundLine(int x1, int y1, int x2, int y2, platform::Pixel colour);
    // The three caption buttons' normal pictures at top 9 and left W - 105,
    // W - 73 and W - 41.
    void PlaceCaptionButtons(int minimiseIndex, int beepIndex, int closeIndex);
    // Each even picture 1 pixel right of and below its odd partner, for the
    // pictures first to last.
    void AlignButtonPairs(int first, int last);
    // -1: every odd picture shown, every even one hidden. An odd index: the
    // same, then that picture hidden and its even partner shown.
    void HighlightButton(int index);
    // Link labels: Label2 and Label3 underline and italicise under the pointer.
    void EnableLinkLabels() { m_bLinkLabels = true; }

    // ---- Drawing -----------------------------------------------------------
    // The window's picture: background, its lines, then the controls.
    virtual void Draw(platform::Surface& target) const;
    // The window's picture as it would be shown now, in a new surface.
    platform::Surface Snapshot() const;
    // The same, drawn into a surface the window keeps (for showing it often).
    const platform::Surface& Render();
    void Invalidate();
    bool NeedsDrawing() const { return m_bNeedsDrawing; }
    void MarkDrawn() { m_bNeedsDrawing = false; }
    platform::PointerShape PointerAt(int x, int y) const;

    // ---- Input (window pixels) ---------------------------------------------
    void OnMouseDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnEscape() override { }
    void OnFocusChanged(bool) override { }
    // The desktop asks the window to close (not one of its buttons).
    void OnCloseRequested() override;

    // The desktop window, when there is a desktop (DialogWindows creates it).
    std::unique_ptr<platform::DialogWindow>& DesktopWindow() { return m_ptrDesktopWindow; }

protected:
    // Pressing either picture of the pair whose odd picture is oddIndex.
    virtual void OnPictureButton(int oddIndex) { }
    // The button went down on a control (after the shared behaviour of
    // picture pairs and options); x and y are the window's pixels.
    virtual void OnControlDown(DialogControl& control, int x, int y) { }
    // A click (down and up) on a label.
    virtual void OnLabelClick(LabelControl& label) { }
    // A click on the window's background.
    virtual void OnBackgroundClick() { }
    // The control had the focus and the button went down on another control
    // that takes it; called before that press is handled.
    virtual void OnLostFocus(const DialogControl& control) { }
    // What closing from the desktop does; by default the same as the close
    // caption button, when the window has one.
    virtual void OnDesktopClose() { }
    void SetShaped(bool shaped) { m_bShaped = shaped; }
    DialogWindows& Windows() { return m_windows; }

private:
    void AddControl(std::unique_ptr<DialogControl> control);
    void UpdateLinkLabels(const DialogControl* under);

    struct BackgroundLine {
        int x1, y1, x2, y2;
        platform::Pixel colour;
    };

    std::string m_strName;
    DialogWindows& m_windows;
    std::string m_strCaption;
    int m_nWidth = 1;
    int m_nHeight = 1;
    platform::Pixel m_backColour = platform::MakePixel(212, 208, 200);
    bool m_bShaped = false;
    int m_nLeft = 0;
    int m_nTop = 0;
    bool m_bVisible = false;
    bool m_bEnabled = true;
    bool m_bMinimised = false;
    bool m_bLinkLabels = false;
    bool m_bNeedsDrawing = true;
    std::vector<std::unique_ptr<DialogControl>> m_controls;
    std::vector<BackgroundLine> m_backgroundLines;
    // The control the button went down on, for clicks.
    const DialogControl* m_ptrPressed = nullptr;
    // The control that has the focus: the last picture, option or scroll bar
    // the button went down on; null until then.
    const DialogControl* m_ptrFocused = nullptr;
    bool m_bButtonDown = false;
    std::unique_ptr<platform::DialogWindow> m_ptrDesktopWindow;
    platform::Surface m_rendered;
};

} // namespace bc
