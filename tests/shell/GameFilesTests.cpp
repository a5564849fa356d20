/*
 * Checks the shell file layer against a temporary game folder: g_strGamePath follows the folder,
 * and OpenGameFile finds files whatever the case of the backslash path asked for, giving streams
 * that read and write CRLF lines. A missing file opened without the create flag shows one message
 * box per attempt and gives a null stream. Write mode leaves the old file in place until the
 * stream is closed or destroyed; append mode adds to the end.
 */
#include "platform/files/GameFolder.h"
#include "platform/windows/MessageBox.h"
#include "shell/GameFiles.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class GameFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shown message boxes are kept globally, so each test starts with an empty list.
        platform::ClearShownMessageBoxes();
        // CRLF line ends, which ReadLine strips and WriteLine adds.
        m_game.Write("Info/Data.txt", "one\r\ntwo\r\n");
    }

    test::TempGameFolder m_game;
};

TEST_F(GameFilesTest, GamePathFollowsTheGameFolder)
{
    EXPECT_EQ(g_strGamePath, platform::GameFolderPath());
    EXPECT_EQ(g_strGamePath, m_game.Root().string());
    // The path is kept without a trailing separator.
    EXPECT_NE(g_strGamePath.back(), '/');
    // A folder that does not exist is refused and the earlier path is kept.
    EXPECT_FALSE(SetGamePath(m_game.Root() / "missing"));
    EXPECT_EQ(g_strGamePath, m_game.Root().string());
}

TEST_F(GameFilesTest, MissingFileWithoutCreateShowsTheMessageAndGivesNoStream)
{
    testing::internal::CaptureStderr();
    const std::string path = m_game.Full("\\Info\\Missing.txt");
    // No mode creates the file without the flag, as the FileExists check at the end shows.
    for (FileMode mode : { FileMode::Read, FileMode::Write, FileMode::Append })
        EXPECT_EQ(OpenGameFile(path, mode, false), nullptr);
    // The captured output is discarded; only the message boxes are checked.
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 3u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].title, "Brindlecraft");
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "File " + path + " not found");
    EXPECT_FALSE(FileExists(path));
}

TEST_F(GameFilesTest, ReadsAnExistingFileWhateverTheCase)
{
    auto stream = OpenGameFile(m_game.Full("\\INFO\\data.TXT"), FileMode::Read, false);
    ASSERT_NE(stream, nullptr);
    // Path gives back the name as asked, not the case found on the disk.
    EXPECT_EQ(stream->Path(), m_game.Full("\\INFO\\data.TXT"));
    EXPECT_EQ(stream->ReadLine(), "one");
    EXPECT_FALSE(stream->AtEnd());
    EXPECT_EQ(stream->ReadLine(), "two");
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
}

TEST_F(GameFilesTest, WriteModeKeepsTheOldFileUntilClosed)
{
    auto stream = OpenGameFile(m_game.Full("\\info\\DATA.txt"), FileMode::Write, false);
    ASSERT_NE(stream, nullptr);
    stream->WriteLine("new");
    stream->WriteLine("");
    // Until Close, the disk still holds the old contents.
    EXPECT_EQ(m_game.Read("Info/Data.txt"), "one\r\ntwo\r\n");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(m_game.Read("Info/Data.txt"), "new\r\n\r\n");

    { // destroying the stream closes it; an empty write empties the file
        // Destroyed without any write, the stream still replaces the file, here with nothing.
        auto empty = OpenGameFile(m_game.Full("\\Info\\Data.txt"), FileMode::Write, false);
    }
    EXPECT_EQ(m_game.Read("Info/Data.txt"), "");
}

TEST_F(GameFilesTest, CreateMakesMissingFilesAndAppendAddsToTheEnd)
{
    // Read mode with create makes an empty file and opens it.
    EXPECT_NE(OpenGameFile(m_game.Full("\\Made.txt"), FileMode::Read, true), nullptr);
    EXPECT_EQ(m_game.Read("Made.txt"), "");
    {
        auto log = OpenGameFile(m_game.Full("\\Log.txt"), FileMode::Append, true);
        log->WriteLine("a");
    }
    {
        // The file made by the first append is found again despite the different case, so create
        // is not needed.
        auto log = OpenGameFile(m_game.Full("\\LOG.txt"), FileMode::Append, false);
        log->WriteLine("b");
    }
    EXPECT_EQ(m_game.Read("Log.txt"), "a\r\nb\r\n");
    // The stream is a temporary destroyed at the end of this statement, which writes the file
    // before the next line reads it.
    OpenGameFile(m_game.Full("\\Info\\New.txt"), FileMode::Write, true)->WriteLine("x");
    EXPECT_EQ(m_game.Read("Info/New.txt"), "x\r\n");
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
}

TEST_F(GameFilesTest, ExistenceAndDeletionIgnoreCase)
{
    EXPECT_TRUE(FileExists(m_game.Full("\\info\\data.txt")));
    // A folder is not a file.
    EXPECT_FALSE(FileExists(m_game.Full("\\info")));
    DeleteFileIfExists(m_game.Full("\\INFO\\Data.Txt"));
    EXPECT_FALSE(FileExists(m_game.Full("\\Info\\Data.txt")));
    DeleteFileIfExists(m_game.Full("\\Info\\Data.txt")); // nothing to do
}

} // namespace
} // namespace bc
