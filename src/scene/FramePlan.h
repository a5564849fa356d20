#pragma once

#include "platform/pictures/Rect.h"

#include <cstdint>
#include <vector>

namespace bc {

namespace platform {
class Surface;
}

// Each frame is walked twice: first to plan it (every copy the objects would
// make, recorded without drawing), then, only when the plan differs from the
// last frame's, to draw it. A frame that would repeat the picture already on
// the screen costs a walk of the tree and nothing more.
//
// Objects draw through FramePlan::Copy, which records or copies as the pass
// says. A kind whose picture changes by itself on every draw calls
// MarkChanging while planning, so such frames are always drawn.
class FramePlan {
public:
    struct Step {
        const platform::Surface* source = nullptr;
        std::uint64_t version = 0;
        platform::Rect dest;
        platform::Rect from;
        bool keyed = false;
        bool operator==(const Step&) const = default;
    };

    // Starts planning: until EndPlan, copies are recorded, not made.
    void BeginPlan();
    // Ends planning; true when the planned frame differs from the one drawn
    // last onto this target (or the target changed since).
    bool EndPlan(const platform::Surface& target);
    // Drawing, after a plan that differs; FinishDraw remembers it as shown.
    void BeginDraw();
    void FinishDraw(const platform::Surface& target);
    // Forgets the last frame, so the next one is drawn whatever it holds.
    void Forget();

    static bool Planning();
    static void MarkChanging();
    // A stretching blit (keyed: honouring the source's colour key) or a plain
    // copy, recorded while planning; the blit's result otherwise.
    static bool Copy(platform::Surface& target, const platform::Rect& dest, const platform::Surface& source,
        const platform::Rect& from, bool keyed);

private:
    std::vector<Step> m_planned;
    std::vector<Step> m_shown;
    bool m_bChanging = false;
    bool m_bShownValid = false;
    std::uint64_t m_nTargetVersion = 0;
};

} // namespace bc
