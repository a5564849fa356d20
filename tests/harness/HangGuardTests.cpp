#include "harness/HangGuard.h"

#include <gtest/gtest.h>

#include <vector>

namespace bc {
namespace {

using namespace std::chrono_literals;

TEST(HangGuard, ReportsAnEventThatRunsPastTheLimitOnce)
{
    std::vector<std::string> hangs;
    // A limit far beyond the test's run: only the looks the test takes can find anything.
    HangGuard guard(1h, [&](const std::string& event, HangGuard::Clock::duration running) {
        hangs.push_back(event);
        EXPECT_GT(running, 1h);
    });
    const auto now = HangGuard::Clock::now();

    EXPECT_FALSE(guard.Check(now + 2h)); // nothing runs yet
    guard.Begin("#1 wait 100");
    EXPECT_FALSE(guard.Check(now + 59min));
    EXPECT_TRUE(guard.Check(now + 61min));
    EXPECT_FALSE(guard.Check(now + 2h)); // reported already
    EXPECT_LT(guard.End(), 1h);
    EXPECT_FALSE(guard.Check(now + 3h)); // returned

    guard.Begin("#2 click 1 2");
    EXPECT_TRUE(guard.Check(now + 5h));
    guard.End();
    EXPECT_EQ(hangs, (std::vector<std::string> { "#1 wait 100", "#2 click 1 2" }));
}

} // namespace
} // namespace bc
