/*
 * Tests the screen keeper on its own: it reads a screen list, builds screens on request with a
 * given parent and drawing surface, caches them, and keeps remembered screen state that it can
 * save to and load from a file. Each test writes its game files through the builder, then calls
 * Open, which must come before any GetScreen. Visit holds two screen pointers so that each screen
 * is marked released two visits after it was shown, as rooms are left. CachedNames reads the cache
 * back in stored order so that eviction order can be compared. Saved games are checked both
 * through Mementos and through the file's text.
 */
#include "logic/ScreenKeeper.h"

#include "platform/windows/MessageBox.h"
#include "scene/GameObjectMemento.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "support/LogicTestGame.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The screen keeper on its own, with a plain receiver standing in for the layer.
namespace bc {
namespace {

using test::TestGameBuilder;

// Ignores every message; it exists only to be the parent that each built screen points at.
struct Receiver final : MessageReceiver {
    void HandleMessage(const std::string&, GameObject*, bool, bool&) override { }
};

class ScreenKeeperTest : public test::LogicTestBase {
protected:
    void Open()
    {
        game.Write();
        // The list path uses backslashes as the game does; 7 is the drawing surface, which is
        // checked later on a built screen.
        keeper.InitializeScreenKeeper("\\Info\\screens.txt", parent, 7);
    }
    std::vector<std::string> CachedNames() const
    {
        std::vector<std::string> names;
        // Entries are visited in stored order, so the result shows which screens were evicted and
        // where a rebuilt screen lands.
        for (const auto& entry : keeper.ScreenCache())
            names.push_back(entry.item.m_ptrGameObject->ObjectName());
        return names;
    }
    // Shows the screen as the layer does when the player walks through rooms:
    // the screen shown before the last one is let go.
    void Visit(const std::string& name)
    {
        // Freeing previous before shifting means the screen shown two visits ago becomes
        // evictable, while the current one and the one just left stay held.
        keeper.FreeToReleaseScreen(previous);
        previous = current;
        current = keeper.GetScreen(name);
        // A failed ASSERT in a void helper returns only from Visit; the calling test goes on.
        ASSERT_TRUE(current) << name;
    }

    std::shared_ptr<Receiver> parent = std::make_shared<Receiver>();
    ScreenKeeper keeper;
    GameObjectPtr previous;
    GameObjectPtr current;
};

TEST_F(ScreenKeeperTest, ReadsTheScreenListAndBuildsScreensWithTheLayerAsParent)
{
    game.Screen("tools");
    game.Screen("Kitchen");
    Open();
    EXPECT_EQ(keeper.ScreenInfo().Count(), 2u);
    // Lookups ignore case: KITCHEN and kitchen both find the screen written as Kitchen, whose
    // ObjectName keeps its own spelling.
    EXPECT_TRUE(keeper.DoesScreenExist("KITCHEN"));
    EXPECT_FALSE(keeper.DoesScreenExist("attic"));

    GameObjectPtr kitchen = keeper.GetScreen("kitchen");
    ASSERT_TRUE(kitchen);
    EXPECT_EQ(kitchen->ObjectName(), "Kitchen");
    EXPECT_EQ(kitchen->Parent(), parent);
    EXPECT_EQ(kitchen->DrawingSurface(), 7);
    EXPECT_EQ(keeper.GetScreen("KITCHEN"), kitchen) << "the second request is served from the cache";
    EXPECT_EQ(keeper.GetScreen("attic"), nullptr);
}

TEST_F(ScreenKeeperTest, BadScreenListLinesAreReportedAndSkipped)
{
    game.Screen("hall1");
    folder.Write("Info/Objects/short/short.txt", "hall\r\n");
    // Five lines: hall1, a blank line, a descriptor that does not exist, one whose file holds no
    // name line, and hall1 again; only the first hall1 is kept.
    folder.Write("Info/screens.txt",
        "\\Info\\Objects\\hall1\\hall1.txt\r\n\r\n\\Info\\Objects\\nowhere\\nowhere.txt\r\n"
        "\\Info\\Objects\\short\\short.txt\r\n\\Info\\Objects\\hall1\\hall1.txt\r\n");
    keeper.InitializeScreenKeeper("\\Info\\screens.txt", parent, 0);
    EXPECT_EQ(keeper.ScreenInfo().Count(), 1u);
    EXPECT_TRUE(Reported("has no name line"));
    EXPECT_TRUE(Reported("listed twice"));
    // Of the three problems only the missing descriptor is shown in a message box; the other two
    // go to the data report.
    EXPECT_EQ(platform::ShownMessageBoxes().size(), 1u) << "the missing descriptor";
}

TEST_F(ScreenKeeperTest, CacheHoldsFiveAndEvictsTheReleasedScreenAskedForLongestAgo)
{
    for (const char* name : { "tools", "cursors", "room1", "room2", "room3", "room4", "room5" })
        game.Screen(name);
    Open();
    // The tool bar and the cursors are asked for first and never again.
    keeper.GetScreen("tools");
    keeper.GetScreen("cursors");
    Visit("room1");
    Visit("room2");
    Visit("room3");
    // Cache is tools, cursors, room1, room2, room3; only room1 is released so far, freed by the
    // visit to room3.
    EXPECT_EQ(keeper.ScreenCache().Count(), 5u);

    // room1 was let go when room3 came; it is the oldest evictable screen.
    Visit("room4");
    EXPECT_EQ(CachedNames(), (std::vector<std::string> { "tools", "cursors", "room2", "room3", "room4" }));
    // room3 is freed, and room2, now the oldest released, makes way.
    Visit("room5");
    EXPECT_EQ(CachedNames(), (std::vector<std::string> { "tools", "cursors", "room3", "room4", "room5" }));

    // Back to room1: built again from its files.
    Visit("room1");
    EXPECT_EQ(keeper.ScreenCache().Count(), 5u);
    EXPECT_EQ(CachedNames().back(), "room1");
}

TEST_F(ScreenKeeperTest, WithNothingReleasedTheCacheGrowsRatherThanDropAScreenInUse)
{
    for (const char* name : { "a", "b", "c", "d", "e", "f" })
        game.Screen(name);
    Open();
    for (const char* name : { "a", "b", "c", "d", "e", "f" })
        keeper.GetScreen(name);
    // All six are held and none released, so a sixth entry is added rather than dropping one.
    EXPECT_EQ(keeper.ScreenCache().Count(), 6u);
}

TEST_F(ScreenKeeperTest, EvictionTieGoesToTheEarliestEntryAndToolsAndCursorsStay)
{
    for (const char* name : { "tools", "cursors", "a", "b", "c", "d" })
        game.Screen(name);
    Open();
    for (const char* name : { "tools", "cursors", "a", "b", "c" })
        keeper.GetScreen(name);
    // Asking for a again makes it as old as c, which was added just before.
    keeper.GetScreen("a");
    for (const auto& entry : keeper.ScreenCache())
        keeper.FreeToReleaseScreen(entry.item.m_ptrGameObject);
    keeper.GetScreen("d");
    // b has the oldest request of the evictable screens, so d takes its place.
    EXPECT_EQ(CachedNames(), (std::vector<std::string> { "tools", "cursors", "a", "c", "d" })) << "b was the oldest";
    // d is released as well, making a, c and d candidates when b comes back.
    keeper.FreeToReleaseScreen(keeper.GetScreen("d"));
    keeper.GetScreen("b");
    EXPECT_EQ(CachedNames(), (std::vector<std::string> { "tools", "cursors", "c", "d", "b" }))
        << "a and c tie; a comes first";
}

TEST_F(ScreenKeeperTest, SubgameAndTutorialScreensAreBuiltAfreshAndNeverKept)
{
    // The subgame type, and likewise the screen named tutorialroom, make the keeper build a new
    // object on every request.
    game.Screen("racing", TestGameBuilder::Options { .type = "subgame" });
    game.Screen("tutorialroom");
    Open();
    GameObjectPtr racing = keeper.GetScreen("racing");
    ASSERT_TRUE(racing);
    EXPECT_NE(keeper.GetScreen("racing"), racing);
    GameObjectPtr tutorial = keeper.GetScreen("tutorialroom");
    ASSERT_TRUE(tutorial);
    EXPECT_NE(keeper.GetScreen("tutorialroom"), tutorial);
    EXPECT_TRUE(keeper.ScreenCache().Empty());
    // Saving either screen adds no memento.
    keeper.SaveScreen(racing);
    keeper.SaveScreen(tutorial);
    EXPECT_TRUE(keeper.Mementos().Empty());
}

TEST_F(ScreenKeeperTest, ReleaseScreenRemembersReleasesAndDropsIt)
{
    game.Screen("room1");
    Open();
    GameObjectPtr room = keeper.GetScreen("room1");
    // Moving the screen gives it state its files don't hold, so the rebuilt copy can show it came
    // from the memento.
    room->xpos(40);
    keeper.ReleaseScreen(room);
    EXPECT_TRUE(keeper.ScreenCache().Empty());
    ASSERT_TRUE(keeper.Mementos().Contains("room1"));
    GameObjectPtr again = keeper.GetScreen("room1");
    ASSERT_TRUE(again);
    EXPECT_NE(again, room);
    EXPECT_EQ(again->xpos(), 40) << "rebuilt with its remembered state";
}

TEST_F(ScreenKeeperTest, SavedGameKeepsShooterSquareCursorsAndTutorialInMemoryOnly)
{
    for (const char* name : { "cursors", "kitchen", "shooterroom", "bigsquare" })
        game.Screen(name);
    Open();
    for (const char* name : { "cursors", "kitchen", "shooterroom", "bigsquare" })
        keeper.GetScreen(name);
    // All four cached screens get mementos, but only kitchen is written to the file.
    keeper.SaveGame("userdata.txt");
    EXPECT_EQ(keeper.Mementos().Count(), 4u);
    const std::string saved = folder.Read("userdata.txt");
    // rfind at position 0 checks the file starts with begin and CRLF; the last five bytes must be
    // end and CRLF.
    EXPECT_EQ(saved.rfind("begin\r\n", 0), 0u);
    EXPECT_EQ(saved.substr(saved.size() - 5), "end\r\n");
    EXPECT_NE(saved.find("kitchen"), std::string::npos);
    EXPECT_EQ(saved.find("shooterroom"), std::string::npos);
    EXPECT_EQ(saved.find("bigsquare"), std::string::npos);
    EXPECT_EQ(saved.find("cursors"), std::string::npos);
}

TEST_F(ScreenKeeperTest, SavingTwiceKeepsOneMementoPerScreenInTheOrderOfTheLastSave)
{
    game.Screen("attic");
    game.Screen("barn");
    Open();
    // attic's memento is stored at release, before barn is built, so the first save lists attic
    // first.
    keeper.ReleaseScreen(keeper.GetScreen("attic"));
    keeper.GetScreen("barn");
    keeper.SaveGame("userdata.txt");
    std::string saved = folder.Read("userdata.txt");
    EXPECT_LT(saved.find("attic"), saved.find("barn"));

    // attic comes back into the cache after barn: the next save lists it last.
    keeper.GetScreen("attic");
    keeper.SaveGame("userdata.txt");
    saved = folder.Read("userdata.txt");
    // The second save replaces attic's entry instead of adding one, so the count stays at two.
    EXPECT_EQ(keeper.Mementos().Count(), 2u);
    EXPECT_LT(saved.find("barn"), saved.find("attic"));
}

TEST_F(ScreenKeeperTest, SavedGameRoundTripsThroughTheFile)
{
    game.Screen("kitchen");
    Open();
    keeper.GetScreen("kitchen")->ypos(-4);
    keeper.SaveGame("userdata.txt");

    // A new keeper over the same files, loading what the first one saved.
    ScreenKeeper next;
    next.InitializeScreenKeeper("\\Info\\screens.txt", parent, 0);
    next.LoadGame("userdata.txt");
    ASSERT_EQ(next.Mementos().Count(), 1u);
    EXPECT_EQ(next.GetScreen("kitchen")->ypos(), -4);
    // Releases the cached screens of this local keeper before it goes out of scope.
    next.Release();
}

// A save on a full disk (no file may grow past a few bytes) fails: the saved
// game before it stays as it was, nothing is left behind, and the failure is
// reported. The save runs in a child process, which alone has the limit.
TEST_F(ScreenKeeperTest, ASaveThatFailsLeavesTheSavedGameAsItWas)
{
    game.Screen("kitchen");
    Open();
    keeper.GetScreen("kitchen")->ypos(-4);
    // The saved game on disk before the failing save; it must come through byte for byte.
    const std::string before = "begin\r\nbegin\r\nkitchen\r\ndefault\r\n0\r\n7\r\nTrue\r\nend\r\nend\r\n";
    folder.Write("userdata.txt", before);

    int errors[2];
    // The child's standard error is redirected into this pipe so the parent can read what the save
    // reported.
    ASSERT_EQ(::pipe(errors), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Ignoring SIGXFSZ makes a write past the 16-byte limit fail with an error instead of killing
    // the child; the limit applies only in the child.
    if (child == 0) {
        ::close(errors[0]);
        ::dup2(errors[1], STDERR_FILENO);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit full { 16, 16 };
        ::setrlimit(RLIMIT_FSIZE, &full);
        // _exit ends the child without running destructors, so the child's copies of the fixture
        // objects are not torn down.
        keeper.SaveGame("userdata.txt");
        ::_exit(0);
    }
    ::close(errors[1]);
    std::string reported;
    char buffer[512];
    // read returns end of file only once the child's end of the pipe closes at its exit, so this
    // loop also waits out the save.
    for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(got));
    ::close(errors[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Only a normal exit with code 0 passes; a child killed by a signal fails here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    EXPECT_EQ(folder.Read("userdata.txt"), before);
    // No file whose name contains .userdata.txt is left in the folder after the failed save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root()))
        EXPECT_EQ(entry.path().filename().string().find(".userdata.txt"), std::string::npos) << entry.path();
    EXPECT_NE(reported.find("[files] write failed: " + folder.Full("\\userdata.txt")), std::string::npos) << reported;
}

// Saved games that are short, empty or damaged: never a crash, and every
// record before the damage is kept.
TEST_F(ScreenKeeperTest, DamagedSavedGamesLoadWhatCanBeRead)
{
    game.Screen("kitchen");
    Open();
    // One complete record for kitchen, from begin to end, placed inside each case's outer lines.
    const std::string good = "begin\r\nkitchen\r\ndefault\r\n0\r\n0\r\nTrue\r\nend\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t kept;   // records kept once the mementos are in
        bool reported;
    };
    // Each case gives how many records survive and whether a data problem is reported; a file
    // holding only begin and end is a valid empty game.
    const Case cases[] = {
        { "only begin and end", "begin\r\nend\r\n", 0, false },
        { "empty file", "", 0, true },
        { "no final end", "begin\r\n" + good, 1, true },
        { "record cut short", "begin\r\n" + good + "begin\r\nhall\r\ndefault\r\n", 1, true },
        { "number line not a number", "begin\r\n" + good + "begin\r\nhall\r\ndefault\r\nleft\r\n0\r\nTrue\r\nend\r\nend\r\n", 1, true },
        { "garbage between records", "begin\r\n" + good + "kitchen\r\nend\r\n", 1, true },
        { "first line not begin", "saved game\r\n" + good + "end\r\n", 1, true },
        { "first line lost", good + "end\r\n", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's problems so that each case's reported flag is its own.
        ClearDataProblems();
        folder.Write("userdata.txt", c.bytes);
        ScreenKeeper loaded;
        loaded.InitializeScreenKeeper("\\Info\\screens.txt", parent, 0);
        loaded.LoadGame("userdata.txt");
        EXPECT_EQ(loaded.Mementos().Count(), c.kept);
        EXPECT_EQ(!DataProblems().empty(), c.reported);
        // Whatever the damage, kitchen can still be built afterwards.
        EXPECT_TRUE(loaded.GetScreen("kitchen"));
        loaded.Release();
    }
}

TEST_F(ScreenKeeperTest, MissingSavedGameIsANewGame)
{
    game.Screen("kitchen");
    Open();
    keeper.LoadGame("userdata.txt");
    EXPECT_TRUE(keeper.Mementos().Empty());
    // A missing saved game raises no data problem.
    EXPECT_TRUE(DataProblems().empty());
}

TEST_F(ScreenKeeperTest, ReleaseReleasesEveryCachedScreenAndForgetsEverything)
{
    // kitchen gets one child, oven, so that Release can be seen emptying the children of the
    // screens it held.
    game.Screen("kitchen", TestGameBuilder::Options { .children = { game.Object("oven", {}) } });
    Open();
    GameObjectPtr kitchen = keeper.GetScreen("kitchen");
    ASSERT_EQ(kitchen->Children().Count(), 1u);
    keeper.Release();
    // The test's own pointer keeps kitchen alive past Release, so its emptied child list can be
    // checked.
    EXPECT_TRUE(kitchen->Children().Empty());
    EXPECT_TRUE(keeper.ScreenCache().Empty());
    // Release also forgets the screen list, so even the existence check fails afterwards.
    EXPECT_FALSE(keeper.DoesScreenExist("kitchen"));
}

} // namespace
} // namespace bc
