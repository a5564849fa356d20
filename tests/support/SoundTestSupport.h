#pragma once

#include "platform/runtime/Clock.h"

#include <cstdint>
#include <string>

namespace bc::test {

// Real path of a file in tests/fixtures/sounds.
inline std::string SoundFixture(const std::string& name)
{
    return std::string(BC_TEST_FIXTURES) + "/sounds/" + name;
}

// Installs a virtual game clock for the life of a test, so sounds advance only
// when the test says time has passed.
class GameTimeScope {
public:
    GameTimeScope() { platform::SetGameClock(&m_clock); }
    ~GameTimeScope() { platform::SetGameClock(nullptr); }
    GameTimeScope(const GameTimeScope&) = delete;
    GameTimeScope& operator=(const GameTimeScope&) = delete;

    void Advance(double seconds) { m_clock.SetNowMs(m_clock.NowMs() + static_cast<std::uint64_t>(seconds * 1000.0 + 0.5)); }

private:
    platform::VirtualClock m_clock;
};

} // namespace bc::test
