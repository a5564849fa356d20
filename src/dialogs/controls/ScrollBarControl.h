#pragma once

#include "dialogs/controls/DialogControl.h"

#include <functional>

namespace bc {

// A scroll bar: an arrow at each end and a thumb on the track between them.
// A click on an arrow moves the value by one, on the track by a page, toward
// the click. A disabled bar is drawn grey and takes no clicks.
class ScrollBarControl final : public DialogControl {
public:
    enum class Orientation { Horizontal, Vertical };
    static constexpr int kThickness = 17;
    static constexpr int kPage = 5;

    ScrollBarControl(std::string name, Orientation orientation, const platform::Rect& bounds);

    int Value() const { return m_nValue; }
    int Max() const { return m_nMax; }
    bool Enabled() const { return m_bEnabled; }
    // Value back to 0 without telling the listener.
    void Reset(int max, bool enabled);
    // Clamped to 0..Max; tells the listener when it changed.
    void SetValue(int value);
    void SetOnChange(std::function<void(int)> onChange) { m_onChange = std::move(onChange); }

    // A button press at the point (window pixels).
    void Press(int x, int y);

    void Draw(platform::Surface& target) const override;
    std::string DumpFields() const override;

private:
    platform::Rect ThumbRect() const;

    Orientation m_orientation;
    int m_nValue = 0;
    int m_nMax = 0;
    bool m_bEnabled = false;
    std::function<void(int)> m_onChange;
};

} // namespace bc
