/*
 * Holds a named animation as frame sets that each keep their own position, done flag and loop
 * flag. UpdateAnimationPos steps all sets together, GetCurrAnimationPos reads the name at each
 * position, and Reset rewinds them. A set takes the loop flag in force when it is added, so
 * SetLoopState must come before AddFrameSet to apply to that set.
 */
#include "scene/AnimationState.h"

#include "shell/Strings.h"

#include <algorithm>

namespace bc {

std::int16_t AnimationState::GetNumFrames() const
{
    std::size_t longest = 0;
    for (const FrameSet& set : m_sets)
        longest = std::max(longest, set.names.size());
    // Clamped, so a set of 40000 names reports 32767 instead of wrapping negative.
    return static_cast<std::int16_t>(std::min<std::size_t>(longest, INT16_MAX));
}

void AnimationState::AddFrameSet(std::vector<std::string> frameset)
{
    m_sets.push_back(FrameSet { std::move(frameset), 0, m_bLoop, false });
}

void AnimationState::SetLoopState(const std::string& text)
{
    m_bLoop = EqualsNoCase(text, "loop");
}

bool AnimationState::IsLoopDone() const
{
    // With no sets this returns true, and UpdateAnimationPos then does nothing.
    for (const FrameSet& set : m_sets)
        if (!set.done)
            return false;
    return true;
}

void AnimationState::Reset()
{
    for (FrameSet& set : m_sets) {
        set.position = 0;
        set.done = false;
    }
}

void AnimationState::UpdateAnimationPos()
{
    if (IsLoopDone())
        return;
    for (FrameSet& set : m_sets) {
        if (set.names.empty()) {
            set.done = !set.loops;
            continue;
        }
        // With three names, position 2 goes to 0; a set that does not loop stops there, showing
        // its first name again.
        set.position = (set.position + 1) % set.names.size();
        if (set.position == 0 && !set.loops)
            set.done = true;
    }
}

void AnimationState::EnumerateAllFrames(std::vector<std::string>& frameList) const
{
    for (const FrameSet& set : m_sets)
        frameList.insert(frameList.end(), set.names.begin(), set.names.end());
}

std::vector<std::string> AnimationState::GetCurrAnimationPos() const
{
    std::vector<std::string> names;
    names.reserve(m_sets.size());
    for (const FrameSet& set : m_sets)
        if (!set.names.empty())
            names.push_back(set.names[set.position]);
    return names;
}

} // namespace bc
