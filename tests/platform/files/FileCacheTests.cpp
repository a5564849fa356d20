#include "platform/files/FileCache.h"
#include "platform/files/GameFolder.h"
#include "support/TempGameFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace bc::platform {
namespace {

namespace fs = std::filesystem;

// Files as old as a game folder's: modified a day ago, and changed (the
// modified time set) long enough ago for the cache to keep them.
class FileCacheTest : public ::testing::Test {
protected:
    void WriteOld(const std::string& relative, std::string_view bytes) const
    {
        m_game.Write(relative, bytes);
        fs::last_write_time(m_game.Root() / relative, m_old);
    }

    static void LetChangesSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

    test::TempGameFolder m_game;
    const fs::file_time_type m_old = fs::file_time_type::clock::now() - std::chrono::hours(24);
};

// Whatever happens to a kept file on the disk between two reads, the second
// read sees it, and the live reload still learns of every read.
TEST_F(FileCacheTest, AKeptFileChangedOnTheDiskIsReadAgain)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& relative, const std::string& gamePath)> change;
        std::optional<std::string> seen;
    };
    const Case cases[] = {
        { "unchanged", [](const std::string&, const std::string&) {}, "version 1" },
        { "rewritten in place, same size",
            [&](const std::string& relative, const std::string&) { m_game.Write(relative, "version 2"); }, "version 2" },
        { "rewritten with its old modified time put back (a copy keeping times)",
            [&](const std::string& relative, const std::string&) {
                m_game.Write(relative, "version 2");
                fs::last_write_time(m_game.Root() / relative, m_old);
            },
            "version 2" },
        { "replaced by a file renamed over it (an editor's save)",
            [&](const std::string& relative, const std::string&) {
                m_game.Write(relative + ".new", "version 2");
                fs::last_write_time(m_game.Root() / (relative + ".new"), m_old);
                fs::rename(m_game.Root() / (relative + ".new"), m_game.Root() / relative);
            },
            "version 2" },
        { "deleted", [&](const std::string& relative, const std::string&) { fs::remove(m_game.Root() / relative); },
            std::nullopt },
        { "written by the game",
            [](const std::string&, const std::string& gamePath) { ASSERT_TRUE(WriteGameFileAtomic(gamePath, "version 2")); },
            "version 2" },
        { "appended to by the game",
            [](const std::string&, const std::string& gamePath) { ASSERT_TRUE(AppendGameFile(gamePath, "+")); },
            "version 1+" },
    };
    auto relativeOf = [](std::size_t i) { return "Info/Case" + std::to_string(i) + "/data.txt"; };
    auto gamePathOf = [](std::size_t i) { return "\\info\\case" + std::to_string(i) + "\\DATA.txt"; };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        WriteOld(relativeOf(i), "version 1");
    LetChangesSettle();

    int reads = 0;
    SetGameFileObserver([&](const fs::path&, FileAccess access) { reads += access == FileAccess::Read; });
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(ReadGameFile(gamePathOf(i)), "version 1");
    ASSERT_EQ(CachedFileUse().files, std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(ReadGameFile(gamePathOf(i)), "version 1");
    EXPECT_EQ(reads, 2 * static_cast<int>(std::size(cases)));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        cases[i].change(relativeOf(i), gamePathOf(i));
        EXPECT_EQ(ReadGameFile(gamePathOf(i)), cases[i].seen);
        EXPECT_EQ(ReadGameFileShared(gamePathOf(i)) != nullptr, cases[i].seen.has_value());
    }
    SetGameFileObserver({});
}

// A file changed moments before it is read may change again within the same
// tick of the file system's clock, times and size unchanged: it is read again
// each time until its change is safely in the past.
TEST_F(FileCacheTest, AFileChangedMomentsAgoIsNotKept)
{
    m_game.Write("young.txt", "version 1"); // modified now
    WriteOld("touched.txt", "version 1");   // modified long ago, its time set now
    for (const char* name : { "young.txt", "touched.txt" }) {
        SCOPED_TRACE(name);
        const std::string gamePath = std::string("\\") + name;
        EXPECT_EQ(ReadGameFile(gamePath), "version 1");
        const auto modified = fs::last_write_time(m_game.Root() / name);
        m_game.Write(name, "version 2");
        fs::last_write_time(m_game.Root() / name, modified);
        EXPECT_EQ(ReadGameFile(gamePath), "version 2");
    }
    EXPECT_EQ(CachedFileUse().files, 0u);
}

// The cache keeps a few megabytes at most, and never a large file.
TEST_F(FileCacheTest, KeepsAtMostItsShareOfMemory)
{
    const std::string large(kFileCacheFileBytes + 1, 'L');
    const std::string small(kFileCacheFileBytes / 2, 's');
    WriteOld("large.bin", large);
    const std::size_t count = 2 * kFileCacheBytes / small.size();
    for (std::size_t i = 0; i < count; ++i)
        WriteOld("Small/" + std::to_string(i) + ".bin", small);
    LetChangesSettle();

    EXPECT_EQ(ReadGameFile("\\large.bin"), large);
    EXPECT_EQ(CachedFileUse().files, 0u);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(ReadGameFile("\\Small\\" + std::to_string(i) + ".bin"), small);
        ASSERT_LE(CachedFileUse().bytes, kFileCacheBytes);
    }
    EXPECT_GE(CachedFileUse().bytes, kFileCacheBytes / 2);
    // The files read last are the ones kept.
    const FileCacheUse before = CachedFileUse();
    EXPECT_EQ(ReadGameFile("\\Small\\" + std::to_string(count - 1) + ".bin"), small);
    EXPECT_EQ(CachedFileUse().files, before.files);

    RefreshGameFolderListings();
    EXPECT_EQ(CachedFileUse().files, 0u);
}

// A path that leads elsewhere once the listings change is followed to its new file.
TEST_F(FileCacheTest, AKeptPathIsLookedUpAgainWhenTheListingsChange)
{
    WriteOld("Info/data.txt", "lower");
    LetChangesSettle();
    EXPECT_EQ(ReadGameFile("\\Info\\Data.txt"), "lower"); // the only match, whatever its case
    WriteOld("Info/Data.txt", "exact");
    EXPECT_EQ(ReadGameFile("\\Info\\Data.txt"), "lower"); // listings are kept until they change
    ASSERT_TRUE(WriteGameFileAtomic("\\Info\\other.txt", "x")); // they change
    EXPECT_EQ(ReadGameFile("\\Info\\Data.txt"), "exact"); // the exact spelling now exists
}

} // namespace
} // namespace bc::platform
