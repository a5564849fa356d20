#pragma once

#include <string_view>

namespace bc {

class GameObject;

// Counts how deeply messages and script statements are nested. Two objects
// whose scripts answer each other would otherwise recurse until the stack
// runs out; past kMaxDispatchDepth the dispatch that goes over is refused and
// reported, and so is everything else until the outermost handler returns, so
// that a chain that branches cannot multiply its work while it unwinds.
class DispatchDepth {
public:
    static constexpr int kMaxDispatchDepth = 256;

    // what: the message or statement, for the report.
    DispatchDepth(const GameObject& object, std::string_view what);
    ~DispatchDepth();
    DispatchDepth(const DispatchDepth&) = delete;
    DispatchDepth& operator=(const DispatchDepth&) = delete;

    // True when this dispatch must not run.
    bool Refused() const { return !m_bEntered; }

private:
    bool m_bEntered = false;
};

} // namespace bc
