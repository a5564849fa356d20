#include "platform/files/FileWatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

class FileWatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "bc-watch-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "Info" / "Screens");
    }
    void TearDown() override
    {
        watcher.reset();
        std::error_code error;
        fs::remove_all(root, error);
    }
    void Start()
    {
        watcher = std::make_unique<FileWatcher>(root, [this](const std::vector<fs::path>& changed) {
            reports.push_back(changed);
        });
        ASSERT_TRUE(watcher->Ready()) << watcher->Error();
    }
    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path root;
    std::unique_ptr<FileWatcher> watcher;
    std::vector<std::vector<fs::path>> reports;
};

// Changes gathered by the clock of the caller: a report is due after 100 ms
// without a change, and 300 ms after its first change at the latest.
TEST(ChangeBatch, IsDueAfterAQuietTimeOrTheLongestDelay)
{
    const fs::path a = "/game/Info/a.txt", b = "/game/Info/b.txt";
    ChangeBatch batch;
    EXPECT_EQ(batch.MsUntilDue(0), -1);
    batch.Add({}, 0);
    EXPECT_TRUE(batch.Empty());

    // An editor that writes a file in steps, and another file with it.
    batch.Add({ b }, 1000);
    EXPECT_EQ(batch.MsUntilDue(1000), 100);
    batch.Add({ b }, 1060);
    batch.Add({ a }, 1090);
    EXPECT_EQ(batch.MsUntilDue(1100), 90);
    EXPECT_EQ(batch.MsUntilDue(1189), 1);
    EXPECT_EQ(batch.MsUntilDue(1190), 0);
    EXPECT_EQ(batch.MsUntilDue(5000), 0);
    EXPECT_EQ(batch.Take(), (std::vector<fs::path> { a, b }));
    EXPECT_TRUE(batch.Empty());
    EXPECT_EQ(batch.MsUntilDue(5000), -1);

    // Changes that never pause come all the same, 300 ms after the first.
    for (int step = 0; step < 5; ++step)
        batch.Add({ step % 2 == 0 ? b : a }, 2000 + 70 * static_cast<std::uint64_t>(step));
    EXPECT_EQ(batch.MsUntilDue(2280), 20);
    EXPECT_EQ(batch.MsUntilDue(2300), 0);
    EXPECT_EQ(batch.Take(), (std::vector<fs::path> { a, b }));
}

// What the reports held, gathered until they name every file expected (or
// the liveness bound passes): how the system's notices fall into reports
// depends on the machine's load; what they name does not.
std::set<fs::path> ReportedUntil(FileWatcher& watcher, std::vector<std::vector<fs::path>>& reports,
    const std::set<fs::path>& expected)
{
    std::set<fs::path> named;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::includes(named.begin(), named.end(), expected.begin(), expected.end())
        && std::chrono::steady_clock::now() < deadline) {
        if (!watcher.WaitAndDeliver(500))
            continue;
        for (const fs::path& file : reports.back()) {
            EXPECT_EQ(std::count(reports.back().begin(), reports.back().end(), file), 1) << file;
            named.insert(file);
        }
    }
    return named;
}

TEST_F(FileWatcherTest, ReportsChangedFilesAndNothingWhileNothingChanges)
{
    const fs::path states = root / "Info" / "Screens" / "states.txt", top = root / "Info" / "top.txt",
                   old = root / "Info" / "old.txt";
    Write(states, "default\n");
    Write(old, "old\n");
    Start();
    EXPECT_FALSE(watcher->WaitAndDeliver(250));

    Write(states, "");
    Write(states, "default\nhighlight\n");
    Write(top, "x");
    EXPECT_EQ(ReportedUntil(*watcher, reports, { states, top }), (std::set<fs::path> { states, top }));

    // A file untouched until now: only its removal can name it. The last
    // notices of the writes before may still come (the system gives notices
    // in order, so of the last file written alone).
    fs::remove(old);
    const std::set<fs::path> named = ReportedUntil(*watcher, reports, { old });
    EXPECT_EQ(named.count(old), 1u);
    EXPECT_EQ(named.count(states), 0u);
}

TEST_F(FileWatcherTest, WatchesFoldersMadeWhileItRunsWithTheFilesInThem)
{
    Start();
    // A folder made here, and one moved in with files already in it: those
    // were never written under a watch, and count as changed all the same.
    const fs::path made = root / "Info" / "Screens" / "made", moved = root / "Info" / "Screens" / "moved";
    fs::create_directories(made);
    Write(made / "data.txt", "line\n");
    const fs::path staging = root.string() + "-staging";
    fs::create_directories(staging / "inner");
    Write(staging / "object.txt", "object\n");
    Write(staging / "inner" / "frames.txt", "frame\n");
    fs::rename(staging, moved);
    const std::set<fs::path> files { made / "data.txt", moved / "object.txt", moved / "inner" / "frames.txt" };
    EXPECT_EQ(ReportedUntil(*watcher, reports, files), files);
    // And what is written there later.
    Write(moved / "inner" / "later.txt", "later\n");
    EXPECT_EQ(ReportedUntil(*watcher, reports, { moved / "inner" / "later.txt" }).count(moved / "inner" / "later.txt"), 1u);
}

TEST_F(FileWatcherTest, AFolderThatCannotBeWatchedSaysSo)
{
    FileWatcher missing(root / "nowhere", {});
    EXPECT_FALSE(missing.Ready());
    EXPECT_NE(missing.Error(), "");
}

} // namespace
} // namespace bc::platform
