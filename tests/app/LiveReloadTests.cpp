/*
 * Tests live reload by starting the demo game in a headless harness, editing files in the demo
 * folder and passing their paths to OnFilesChanged. Each test checks whether the current screen
 * object is replaced, what the rebuilt objects show and what the reload writes to its two streams.
 * Problem reports go to out and the reload's own notices go to err, while the harness writes
 * elsewhere so neither is mixed with game output. SetUp makes the reload before starting the
 * harness, and TearDown drops them in reverse order. The game globals are reset at both ends, so
 * no test sees screens left by another.
 */
#include "app/LiveReload.h"

#include "harness/HeadlessHarness.h"
#include "logic/GameLogicLayer.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace bc {
namespace {

namespace fs = std::filesystem;

// The demo in the harness, with the reload learning from the start which
// files each screen is built from. Changes are handed to it as the file
// watcher would hand them over.
class LiveReloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The game logic layer is global, so anything an earlier test left behind is cleared
        // first.
        ResetGameGlobals();
        reload = std::make_unique<LiveReload>(out, err);
        harness = std::make_unique<HeadlessHarness>(HarnessOptions { .gameDir = folder.Root() }, harnessOut, err);
        // If the demo does not start, the test stops here rather than failing later on a null
        // screen.
        ASSERT_TRUE(harness->Start());
    }
    void TearDown() override
    {
        // The harness goes before the reload, the reverse of the order they were made in.
        harness.reset();
        reload.reset();
        ResetGameGlobals();
    }
    void Run(const std::string& line)
    {
        // The whole text is parsed before anything runs, so a bad line fails the test with no
        // command played; the step each command returns is not checked here.
        const ParsedScript script = ParseScript(line);
        ASSERT_TRUE(script.Ok()) << script.error;
        for (const ScriptCommand& command : script.commands)
            harness->Run(command, "test");
    }
    GameObjectPtr Current() const { return g_ptrGameLogicLayer->CurrentScreen(); }
    // The result of Find is dereferenced without a check, so callers name only children that
    // exist.
    GameObjectPtr Child(const std::string& name) const { return *Current()->Children().Find(name); }
    fs::path Real(const std::string& relative) const { return folder.Root() / relative; }
    // Each call hands over one changed path, made absolute under the demo folder.
    void Changed(const std::string& relative) { reload->OnFilesChanged({ Real(relative) }); }
    // Every object's state, by path of names.
    static void States(const GameObject& object, const std::string& path, std::map<std::string, std::string>& states)
    {
        // Keys are the names from the top joined by '/', such as "floor1emptyroom1/sparkle"; empty
        // child slots are skipped.
        states[path + object.ObjectName()] = object.CurrentState();
        for (const auto& child : object.Children())
            if (child.item)
                States(*child.item, path + object.ObjectName() + "/", states);
    }

    test::DemoGameFolder folder;
    std::ostringstream out, err, harnessOut;
    std::unique_ptr<LiveReload> reload;
    std::unique_ptr<HeadlessHarness> harness;
};

// Given relative to the demo root with forward slashes; the reload reports it with backslashes and
// a leading one.
const char* const kPlayButtonStates = "Info/Screens/intro/playbutton/states.txt";

TEST_F(LiveReloadTest, AChangedStateFileRebuildsTheCurrentScreenWithTheNewPicture)
{
    // Kept to compare identity: a rebuilt screen is a new object even though its name stays the
    // same.
    const GameObjectPtr before = Current();
    ASSERT_EQ(Child("playbutton")->CurrentAnimation(), "still");
    // The button's default state shows its lit picture from now on.
    folder.Write(kPlayButtonStates,
        "default\r\nnothing\r\nlit\r\nhoveridle\r\nnothing\r\nnothing\r\n"
        "highlight\r\nnothing\r\nlit\r\nhoverlit\r\nnothing\r\nnothing\r\n");
    Changed(kPlayButtonStates);
    ASSERT_NE(Current(), before);
    EXPECT_EQ(Current()->ObjectName(), "introscreen");
    EXPECT_TRUE(Current()->ObjectOn());
    EXPECT_EQ(Child("playbutton")->CurrentAnimation(), "lit");
    // The new file has no problems, so nothing is reported.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("[reload] screen introscreen reloaded; 0 problems"), std::string::npos) << err.str();
    // The game goes on with the new screen.
    Run("click 400 246\nwait 100");
    EXPECT_EQ(Current()->ObjectName(), "floor1hall1");
}

TEST_F(LiveReloadTest, ProblemsInTheChangedFilesArePrintedAsTheCheckPrintsThem)
{
    // The first state is whole and now lit, but the file ends in a damaged entry; the check
    // reports it, and the button still shows the good part.
    folder.Write(kPlayButtonStates, "default\r\nnothing\r\nlit\r\nhoveridle\r\nnothing\r\nnothing\r\nbroken\r\nnothing\r\n");
    Changed(kPlayButtonStates);
    // The report starts with the file's game path followed by ':', as the data check writes it.
    EXPECT_NE(out.str().find("\\Info\\Screens\\intro\\playbutton\\states.txt:"), std::string::npos) << out.str();
    // No "[data]" prefix, which would show the problem came through the game's own data report
    // instead.
    EXPECT_EQ(out.str().find("[data]"), std::string::npos) << out.str();
    EXPECT_EQ(Child("playbutton")->CurrentAnimation(), "lit");
}

TEST_F(LiveReloadTest, AFileThatCannotBeReadKeepsWhatTheGameHas)
{
    const GameObjectPtr before = Current();
    // Deleting the file is the simplest way to make it unreadable.
    fs::remove(Real(kPlayButtonStates));
    Changed(kPlayButtonStates);
    EXPECT_EQ(Current(), before);
    EXPECT_NE(err.str().find("[reload] \\Info\\Screens\\intro\\playbutton\\states.txt cannot be read; the game keeps "
                             "what it has"),
        std::string::npos)
        << err.str();
}

// Files the game writes itself, and files no screen is built from, must neither rebuild anything
// nor print a word.
TEST_F(LiveReloadTest, TheGamesOwnWritesAndUnusedFilesChangeNothing)
{
    // The paint studio reads its painting, and writes it when the player leaves.
    const std::string painting = "Info/GlobalReferences/Canvas/easel.bmp";
    const std::string blank = folder.Read(painting);
    Run("click 400 246\nwait 300\nclick 580 330\nwait 300\nclick 760 128\nclick 400 300\nclick 760 464\nwait 300");
    ASSERT_EQ(Current()->ObjectName(), "floor1hall1");
    // A changed painting on disk proves the game wrote the file before it is handed over as a
    // change.
    ASSERT_NE(folder.Read(painting), blank);
    const GameObjectPtr hall = Current();
    Run("save");
    Changed(painting);
    Changed("userdata.txt");
    Changed("HelpSys.txt");
    // A file in a screen folder that no screen is built from.
    folder.Write("Info/Screens/elsewhere/notes.txt", "an author's notes");
    Changed("Info/Screens/elsewhere/notes.txt");
    EXPECT_EQ(Current(), hall);
    // Not even a "reloaded" notice is printed.
    EXPECT_EQ(err.str(), "");
}

TEST_F(LiveReloadTest, TheRoomIsBuiltAgainWithWhatThePlayerDidThere)
{
    // The doctor's help lines are over by the end (leaving a room ends them).
    Run("click 400 246\nwait 3000\nclick 164 330\nwait 3000\nclick 380 232\nwait 30000");
    ASSERT_EQ(Current()->ObjectName(), "floor1emptyroom1");
    // A state a fresh build would not choose, so the comparison shows state is carried into the
    // new screen.
    Child("sparkle")->ProcessState("shine");
    std::map<std::string, std::string> before;
    States(*Current(), "", before);
    const GameObjectPtr old = Current();
    const std::string states = "Info/Screens/floor1emptyroom1/states.txt";
    // Writing the same content back is enough; the reload acts on the change, not on what differs.
    folder.Write(states, folder.Read(states));
    Changed(states);
    ASSERT_NE(Current(), old);
    std::map<std::string, std::string> after;
    States(*Current(), "", after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(before["floor1emptyroom1/sparkle"], "shine");
    // Rebuilding the room leaves the tool bar on.
    EXPECT_EQ(g_ptrGameLogicLayer->ToolsState(), "on");
}

TEST_F(LiveReloadTest, AGlobalFileReloadsTheGlobalObjectsEverywhere)
{
    // Into the hall first, so the current screen being rebuilt is not the intro.
    Run("click 400 246\nwait 200");
    const GameObjectPtr oldHand = GetGlobalObject("handcursor");
    const GameObjectPtr oldCurrent = Current();
    const GameObjectPtr oldTools = g_ptrGameLogicLayer->ToolsScreen();
    const std::string registry = "Info/globalgameobjects.txt";
    folder.Write(registry, folder.Read(registry));
    Changed(registry);
    const GameObjectPtr hand = GetGlobalObject("handcursor");
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand, oldHand);
    // The layer's cursor is the new hand, not the old one that was replaced.
    EXPECT_EQ(g_ptrGameLogicLayer->Cursor(), hand);
    // The current screen is a new object too, though it keeps its name.
    EXPECT_NE(Current(), oldCurrent);
    EXPECT_NE(g_ptrGameLogicLayer->ToolsScreen(), oldTools);
    EXPECT_EQ(Current()->ObjectName(), "floor1hall1");
    EXPECT_NE(err.str().find("the global files and every screen reloaded"), std::string::npos) << err.str();
    // The tool bar holds the new tools, and the game plays on.
    EXPECT_EQ(*g_ptrGameLogicLayer->ToolsScreen()->Children().Find("handtool"), GetGlobalObject("handtool"));
    Run("click 164 330\nwait 500");
    EXPECT_EQ(Current()->ObjectName(), "floor1emptyroom1");
}

} // namespace
} // namespace bc
