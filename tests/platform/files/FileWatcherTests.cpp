#include "platform/files/FileWatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST_F(FileWatcherTest, ReportsChangedFilesOnceEachAndNothingWhileNothingChanges)
{
    Write(root / "Info" / "Screens" / "states.txt", "default\n");
    Start();
    EXPECT_FALSE(watcher->WaitAndDeliver(250));

    // An editor that writes a file in steps: one report, the file named once.
    Write(root / "Info" / "Screens" / "states.txt", "");
    Write(root / "Info" / "Screens" / "states.txt", "default\nhighlight\n");
    Write(root / "Info" / "top.txt", "x");
    ASSERT_TRUE(watcher->WaitAndDeliver(3000));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<fs::path> { root / "Info" / "Screens" / "states.txt", root / "Info" / "top.txt" }));
    EXPECT_FALSE(watcher->WaitAndDeliver(250));

    fs::remove(root / "Info" / "top.txt");
    ASSERT_TRUE(watcher->WaitAndDeliver(3000));
    EXPECT_EQ(reports.back(), (std::vector<fs::path> { root / "Info" / "top.txt" }));
}

TEST_F(FileWatcherTest, WatchesFoldersMadeWhileItRuns)
{
    Start();
    fs::create_directories(root / "Info" / "Screens" / "new");
    // The folder's own report may come first; the file in it must come.
    const fs::path file = root / "Info" / "Screens" / "new" / "data.txt";
    for (int attempt = 0; attempt < 20; ++attempt) {
        Write(file, "line " + std::to_string(attempt) + "\n");
        if (watcher->WaitAndDeliver(500) && !reports.empty() && reports.back() == std::vector<fs::path> { file })
            return;
    }
    FAIL() << "no report of a file in a folder made after the start";
}

TEST_F(FileWatcherTest, AFolderThatCannotBeWatchedSaysSo)
{
    FileWatcher missing(root / "nowhere", {});
    EXPECT_FALSE(missing.Ready());
    EXPECT_NE(missing.Error(), "");
}

} // namespace
} // namespace bc::platform
