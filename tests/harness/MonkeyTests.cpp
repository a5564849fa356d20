#include "harness/Monkey.h"

#include "harness/HeadlessHarness.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace bc {
namespace {

struct MonkeyRun {
    int status = -1;
    MonkeyReport report;
    std::string summary;
    std::string savedGame;
    std::string runFlag;
};

MonkeyRun RunMonkey(std::uint32_t seed, std::uint64_t events, std::size_t leakPerEvent = 0)
{
    ResetGameGlobals();
    test::DemoGameFolder folder;
    std::ostringstream out;
    std::ostringstream err;
    // Tests are not timed: only a handler that never returns counts as a hang here.
    Monkey monkey({ .gameDir = folder.Root(), .seed = seed, .events = events, .hangLimit = std::chrono::minutes(10),
                              .leakPerEvent = leakPerEvent },
        out, err);
    MonkeyRun run;
    run.status = monkey.Run();
    run.report = monkey.Report();
    run.summary = err.str();
    run.savedGame = folder.Read("userdata.txt");
    run.runFlag = folder.Read("GameRunning.txt");
    ResetGameGlobals();
    return run;
}

bool Visited(const MonkeyReport& report, const std::string& screen)
{
    return std::find(report.screensVisited.begin(), report.screensVisited.end(), screen) != report.screensVisited.end();
}

TEST(Monkey, PlaysTheDemoFromItsSeedAloneAndQuitsInOrder)
{
    const MonkeyRun first = RunMonkey(1, 1500);
    ASSERT_EQ(first.status, kHarnessOk) << first.summary;
    const MonkeyReport& report = first.report;
    EXPECT_EQ(report.eventsRun, 1500u);
    EXPECT_EQ(first.runFlag, "Off\r\n");
    EXPECT_EQ(first.savedGame.rfind("begin\r\n", 0), 0u);

    // Aimed clicks reach the rooms, the tool bar and the exit question, and
    // a "yes" to it ends a game that is followed by a new one. (With every hall
    // door leading to a room, this short run misses the first door room; the
    // soak run reaches it.)
    for (const char* screen : { "introscreen", "floor1hall1", "floor1emptyroom1", "elevator", "gamesroom", "tools",
             "cursors" })
        EXPECT_TRUE(Visited(report, screen)) << screen << "\n" << first.summary;
    EXPECT_TRUE(Visited(report, "reminderscreen1") || Visited(report, "reminderscreen2")
        || Visited(report, "reminderscreen3"))
        << first.summary;
    EXPECT_GT(report.gamesStarted, 1) << first.summary;
    // The games room's games are started and played.
    EXPECT_TRUE(Visited(report, "shootergame") || Visited(report, "bobblergame") || Visited(report, "breakergame"))
        << first.summary;
    EXPECT_GT(report.eventsWithArcadeGame, 0u) << first.summary;
    EXPECT_NE(first.summary.find("[monkey] events with an arcade game running: "), std::string::npos);
    EXPECT_GT(report.gameTimeMs, 60000u);

    ASSERT_TRUE(report.memoryAfterFirstChange);
    EXPECT_TRUE(report.memoryAfterFirstChange->game.heapBytes);
    EXPECT_TRUE(report.memoryAtEnd.game.heapBytes);
    EXPECT_FALSE(report.grew);
    // The heap is checked between two times the same screens were built.
    ASSERT_TRUE(report.heapCheck);
    EXPECT_GT(report.heapCheck->event, report.heapSamples[report.heapCheck->sample].event);
    EXPECT_NE(first.summary.find("[monkey] heap check: "), std::string::npos) << first.summary;
    EXPECT_GT(report.memoryAtEnd.timers, 0u); // the frame timer at least
    EXPECT_NE(first.summary.find("[monkey] screens visited ("), std::string::npos) << first.summary;
    EXPECT_NE(first.summary.find("[monkey] longest event: "), std::string::npos) << first.summary;

    // The same seed replays the same run, down to the saved game.
    const MonkeyRun again = RunMonkey(1, 1500);
    EXPECT_EQ(again.report.screensVisited, report.screensVisited);
    EXPECT_EQ(again.report.gamesStarted, report.gamesStarted);
    EXPECT_EQ(again.report.gameTimeMs, report.gameTimeMs);
    EXPECT_EQ(again.savedGame, first.savedGame);
}

TEST(Monkey, ALeakOverTheRunFailsIt)
{
    // The same run as above, holding 24 KB more after every event.
    const MonkeyRun run = RunMonkey(1, 1500, 24 * 1024);
    EXPECT_EQ(run.status, kHarnessFailed) << run.summary;
    EXPECT_TRUE(run.report.grew);
    EXPECT_NE(run.summary.find("[monkey] FAIL: the heap grew by more than 10.0%"), std::string::npos) << run.summary;
}

TEST(Monkey, ZeroEventsStillStartsAndQuits)
{
    const MonkeyRun run = RunMonkey(3, 0);
    EXPECT_EQ(run.status, kHarnessOk) << run.summary;
    EXPECT_EQ(run.report.eventsRun, 0u);
    EXPECT_EQ(run.runFlag, "Off\r\n");
    EXPECT_FALSE(run.report.memoryAfterFirstChange);
    EXPECT_NE(run.summary.find("not taken"), std::string::npos) << run.summary;
}

} // namespace
} // namespace bc
