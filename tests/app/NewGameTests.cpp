/*
 * Tests writing a new game with WriteNewGame and RunNewGame, each into a "mygame" folder inside a
 * temporary folder. A written game must pass the data check, then play through a scripted path in
 * the headless harness, with the state read back from "dump -" lines. A folder holding anything,
 * or a path to a file, is refused and left untouched. When no name is given, the name comes from
 * the folder.
 */
#include "app/NewGame.h"

#include "app/DataChecker.h"
#include "harness/HeadlessHarness.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bc {
namespace {

class NewGameTest : public testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    // Both the globals and the game path are cleared, so the next test starts with neither set.
    void TearDown() override
    {
        ResetGameGlobals();
        ClearGamePath();
    }

    // A fresh folder for the new game, inside a temporary folder that goes afterwards.
    std::filesystem::path NewFolder() const { return scratch.Root() / "mygame"; }

    // The lines of the dump that begin with the text, each as it is.
    static std::vector<std::string> DumpLines(const std::string& dump, const std::string& start)
    {
        // Leading spaces are dropped before comparing, so "    ball type=..." with start "ball "
        // gives "ball type=..."; lines of only spaces are skipped.
        std::vector<std::string> found;
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);) {
            // Dumps indent child objects with spaces.
            const std::size_t text = line.find_first_not_of(' ');
            if (text != std::string::npos && line.compare(text, start.size(), start) == 0)
                found.push_back(line.substr(text));
        }
        return found;
    }

    test::TempGameFolder scratch;
};

TEST_F(NewGameTest, WritesAGameThatChecksCleanAndPlays)
{
    const NewGameResult result = WriteNewGame(NewFolder(), "My Game");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(result.filesWritten, 100);
    // The given name becomes the description, written with CRLF line endings.
    EXPECT_NE(test::ReadRealFile(NewFolder() / "Info" / "maker.txt").find("description=My Game\r\n"), std::string::npos);
    EXPECT_NE(test::ReadRealFile(NewFolder() / "README.md").find("docs/authoring/"), std::string::npos);

    std::ostringstream problems;
    // An empty report means the check found no problem in any file.
    WriteDataProblems(problems, CheckGameData(NewFolder()));
    EXPECT_EQ(problems.str(), "");

    // The click path: play, the door to the room, the ball (which bounces
    // with its sound and comes back), the exit question and its "no", the
    // hand tool, and the exit question's "yes", which ends the game.
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHarness harness({ .gameDir = NewFolder() }, out, err);
    // The script dumps five times: in the hall, in the room after the ball click, after the
    // bounce, with the exit question up, and after its "no" and the hand tool.
    const int status = harness.RunScript("wait 1000\nclick 400 300\nwait 1000\ndump -\n"
                                         "click 260 300\nwait 1000\nclick 400 360\nwait 100\ndump -\n"
                                         "wait 2000\ndump -\nkey esc\nwait 100\ndump -\n"
                                         "click 479 332\nwait 100\nclick 92 532\nwait 100\ndump -\n"
                                         "key esc\nwait 100\nclick 321 332\nwait 100\ndump -\n",
        "path.txt");
    EXPECT_EQ(status, kHarnessOk) << err.str();
    EXPECT_EQ(err.str().find("[data]"), std::string::npos) << err.str();
    const std::string dump = out.str();
    // One layer line per dump; only the fourth has the exit question showing, and the last pointer
    // is where the hand tool was clicked.
    EXPECT_EQ(DumpLines(dump, "layer screen="),
        (std::vector<std::string> { "layer screen=hall previous=introscreen tools=on cursor=hand exitdialog=0 pointer=400,300",
            "layer screen=room previous=hall tools=on cursor=hand exitdialog=0 pointer=400,360",
            "layer screen=room previous=hall tools=on cursor=hand exitdialog=0 pointer=400,360",
            "layer screen=room previous=hall tools=on cursor=hand exitdialog=1 pointer=400,360",
            "layer screen=room previous=hall tools=on cursor=hand exitdialog=0 pointer=92,532" }))
        << dump;
    const std::vector<std::string> ball = DumpLines(dump, "ball ");
    // The first dump is of the hall, which has no ball, so four of the five dumps hold it.
    ASSERT_EQ(ball.size(), 4u) << dump;
    // rfind with position 0 finds the text only at the start, so this checks a prefix.
    EXPECT_EQ(ball[0].rfind("ball type=button state=bounce ", 0), 0u) << ball[0];
    EXPECT_NE(ball[0].find(" anim=jump "), std::string::npos) << ball[0];
    // Two seconds later the ball is back in its default state and rolling.
    EXPECT_EQ(ball[1].rfind("ball type=button state=default ", 0), 0u) << ball[1];
    EXPECT_NE(ball[1].find(" anim=roll "), std::string::npos) << ball[1];
    const std::vector<std::string> question = DumpLines(dump, "exitdialog ");
    ASSERT_GE(question.size(), 5u) << dump;
    // The fourth and fifth dumps show the question up after Esc and gone after "no".
    EXPECT_NE(question[3].find(" visible=1 "), std::string::npos) << question[3];
    EXPECT_NE(question[4].find(" visible=0 "), std::string::npos) << question[4];
    // "yes" ended the game in order: nothing was dumped after it.
    EXPECT_EQ(DumpLines(dump, "layer ").size(), 5u) << dump;
    // Ending the game writes "Off" to its running file.
    EXPECT_EQ(test::ReadRealFile(NewFolder() / "GameRunning.txt"), "Off\r\n");
}

TEST_F(NewGameTest, RefusesAFolderThatHoldsAnythingAndLeavesItAsItWas)
{
    // A folder holding a single file of the user's.
    std::filesystem::create_directories(NewFolder());
    {
        std::ofstream mine(NewFolder() / "notes.txt");
        mine << "mine";
    }
    const NewGameResult result = WriteNewGame(NewFolder(), "");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not empty"), std::string::npos) << result.error;
    // The snapshot shows only that file, so nothing was written even in part.
    EXPECT_EQ(test::FolderSnapshot(NewFolder()), "notes.txt=mine\n");

    const std::filesystem::path file = NewFolder() / "notes.txt";
    // A path to a file is refused too, and the file's content is kept.
    EXPECT_FALSE(WriteNewGame(file, "").ok);
    EXPECT_EQ(test::ReadRealFile(file), "mine");

    std::ostringstream out;
    std::ostringstream err;
    // The command form fails with status 1 and writes the reason to err.
    EXPECT_EQ(RunNewGame(NewFolder(), std::nullopt, out, err), 1);
    EXPECT_NE(err.str().find("not empty"), std::string::npos) << err.str();
}

TEST_F(NewGameTest, AnEmptyFolderIsUsedAndTheNameComesFromItWhenNoneIsGiven)
{
    std::filesystem::create_directories(NewFolder());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunNewGame(NewFolder(), std::nullopt, out, err), 0) << err.str();
    // With no name given, the folder's own name "mygame" becomes the description.
    EXPECT_NE(test::ReadRealFile(NewFolder() / "Info" / "maker.txt").find("description=mygame\r\n"), std::string::npos);
    // The printed message shows how to run the game with its folder.
    EXPECT_NE(out.str().find("--game-dir " + NewFolder().string()), std::string::npos) << out.str();
}

} // namespace
} // namespace bc
