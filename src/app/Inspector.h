#pragma once

#include <string>
#include <vector>

namespace bc {

class GameLogicLayer;
class GameObject;

class OverlayCanvas;

// The object inspector of the windowed game (F2): an overlay over the picture
// in the window that outlines every visible object of the current screen, the
// tool bar and the cursors, and the regions of their frames, and names the
// object under the pointer beside it: its path of names from the screen down,
// type, state, animation, frames and region. It only reads the game, and its
// shapes are painted over the window's copy of the picture (OverlayCanvas):
// the game, its back buffer, its saved files and the harness's screenshots
// never see them.
class Inspector {
public:
    bool On() const { return m_on; }
    void Toggle() { m_on = !m_on; }

    // Records the overlay of the layer's screens, the pointer at (pointerX,
    // pointerY) in picture pixels.
    static void Draw(OverlayCanvas& canvas, GameLogicLayer& layer, int pointerX, int pointerY);

    // The lines shown beside the pointer for the topmost object under it
    // (none when there is none).
    static std::vector<std::string> Describe(GameLogicLayer& layer, int pointerX, int pointerY);

private:
    bool m_on = false;
};

} // namespace bc
