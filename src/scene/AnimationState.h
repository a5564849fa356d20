#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bc {

// A named animation: one or more frame sets that advance together at a fixed
// interval, looping or not.
class AnimationState {
public:
    // The length of the longest set.
    std::int16_t GetNumFrames() const;
    // Appends a set with position 0, not done, and the state's current loop flag.
    void AddFrameSet(std::vector<std::string> frameset);
    bool GetLoopState() const { return m_bLoop; }
    // "loop" (any case) loops; anything else does not.
    void SetLoopState(const std::string& text);
    // True when every set is done; a looping set is never done.
    bool IsLoopDone() const;
    void Reset();
    // Unless the loop is done, every set moves one frame on; a set that does
    // not loop is done when it wraps round.
    void UpdateAnimationPos();
    void EnumerateAllFrames(std::vector<std::string>& frameList) const;
    // For each set, the name at its current position.
    std::vector<std::string> GetCurrAnimationPos() const;

    std::int16_t Interval() const { return m_nInterval; }
    void Interval(std::int16_t interval) { m_nInterval = interval; }
    const std::string& Name() const { return m_strName; }
    void Name(std::string name) { m_strName = std::move(name); }

    std::string m_strDirective;

private:
    struct FrameSet {
        std::vector<std::string> names;
        std::size_t position = 0;
        bool loops = false;
        bool done = false;
    };

    std::string m_strName;
    std::int16_t m_nInterval = 0;
    bool m_bLoop = false;
    std::vector<FrameSet> m_sets;
};

} // namespace bc
