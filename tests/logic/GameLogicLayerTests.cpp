/*
 * Runs a GameLogicLayer through whole-game scenarios that the fixture builds on disk. The layer
 * starts, changes screens, swaps cursors and tools, gives one-time help and saves its flags, plays
 * music, saves and resets the game, and asks to shut down. Messages are sent as text. Their
 * effects are read from the layer's accessors, the probe log that the probe screens write, the
 * files in the game folder and the pixels drawn to the back buffer. StartGame, StopGame and
 * RestartGame show what survives from one run to the next.
 */
#include "logic/GameLogicLayer.h"

#include "audio/SoundState.h"
#include "logic/ScreenKeeper.h"
#include "logic/StartUp.h"
#include "platform/runtime/Random.h"
#include "platform/windows/ShellOpen.h"
#include "render/Display.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "support/LogicTestGame.h"
#include "platform/pictures/Surface.h"
#include "support/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

// Scenarios of the running game: screens, tools, cursors, help, music, reset and exit.
namespace bc {
namespace {

using test::ProbeLines;
using test::ProbeLog;
using test::TestGameBuilder;
using Lines = std::vector<std::string>;

class GameLogicLayerTest : public test::LogicTestBase {
protected:
    void SetUp() override
    {
        LogicTestBase::SetUp();
        AddBasicGame();
        // Besides the basic game, screens named for the help and tool bar rules are added, and
        // racing is built as a sub-game.
        for (const char* name : { "floor1hall1", "room2", "door1", "doorscreen", "emptyroom", "generalempty", "elevator" })
            game.Screen(name);
        game.Screen("racing", TestGameBuilder::Options { .type = "subgame" });
    }

    const std::string& CurrentName() const { return layer->CurrentScreen()->ObjectName(); }
    static bool HasChild(const GameObjectPtr& screen, const std::string& name)
    {
        return screen->Children().Contains(name);
    }
};

TEST_F(GameLogicLayerTest, TurnOnShowsTheIntroWithTheHandCursorAndStartsTheFrames)
{
    StartGame();
    ASSERT_TRUE(layer->CurrentScreen());
    EXPECT_EQ(CurrentName(), "introscreen");
    EXPECT_TRUE(layer->CurrentScreen()->ObjectOn());
    EXPECT_TRUE(layer->ToolsScreen()->ObjectOn());
    EXPECT_TRUE(layer->CursorsScreen()->ObjectOn());
    EXPECT_EQ(layer->ToolsState(), "off");
    EXPECT_EQ(layer->CursorName(), "hand");
    ASSERT_TRUE(layer->Cursor());
    EXPECT_EQ(layer->Cursor()->ObjectName(), "handcursor");
    EXPECT_TRUE(HasChild(layer->CursorsScreen(), "handcursor"));
    EXPECT_FALSE(layer->PersonCursor()) << "no photo cursor unless personalised";

    // 500 ms gives 10 frames, one every 50 ms.
    Advance(500);
    EXPECT_EQ(layer->FrameCount(), 10);
    // An inactive game draws nothing.
    g_bAppActive = false;
    Advance(500);
    EXPECT_EQ(layer->FrameCount(), 10);
    g_bAppActive = true;
    layer->TurnOff();
    Advance(500);
    EXPECT_EQ(layer->FrameCount(), 10) << "the frame timer stops at TurnOff";
}

TEST_F(GameLogicLayerTest, PersonalisedGamePutsThePhotoCursorOnTheCursorsScreen)
{
    g_bPersonalize = true;
    StartGame();
    ASSERT_TRUE(layer->PersonCursor());
    EXPECT_TRUE(HasChild(layer->CursorsScreen(), "personcursor"));
}

// Each visit in order: the tool bar state after it and the one-time help it gives.
TEST_F(GameLogicLayerTest, ScreenChangesShowTheToolBarByNameAndGiveEachHelpOnce)
{
    StartGame();
    struct Visit {
        const char* screen;
        const char* tools;
        const char* help; // sent to the new screen, "" for none
    };
    // Each visit's help goes as runstate_<help> to the doctor on the new screen; doorscreen shows
    // that the tool bar follows the screen's name, not its kind.
    const Visit visits[] = {
        { "floor1hall1", "on", "helpmedicalbook" },
        { "door1", "off", "helppatientroom" },
        { "doorscreen", "off", "" },  // a door, but a screen
        { "emptyroom", "on", "helptoolroom" },
        { "generalempty", "off", "" },
        { "elevator", "off", "helpelevator" },
        { "floor1hall1", "on", "" },  // given once only
        { "room2", "on", "" },
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.screen);
        ProbeLog().clear();
        Send(std::string("cs_") + visit.screen);
        EXPECT_EQ(CurrentName(), visit.screen);
        EXPECT_TRUE(layer->CurrentScreen()->ObjectOn());
        EXPECT_EQ(layer->ToolsState(), visit.tools);
        // Only the doctor lines are picked out of the log, so other messages to the screen do not
        // matter.
        const Lines help = ProbeLines(std::string(visit.screen) + " msg toobj_doctor");
        const Lines expected = *visit.help ? Lines { std::string(visit.screen) + " msg toobj_doctor_runstate_" + visit.help } : Lines {};
        EXPECT_EQ(help, expected);
    }
    // The last change was from floor1hall1 to room2.
    EXPECT_EQ(layer->PreviousScreen()->ObjectName(), "floor1hall1");
}

TEST_F(GameLogicLayerTest, LeavingAScreenTurnsItOffAndRemembersIt)
{
    StartGame();
    Send("cs_room1");
    GameObjectPtr room1 = layer->CurrentScreen();
    Send("cs_room2");
    EXPECT_FALSE(room1->ObjectOn());
    EXPECT_EQ(layer->PreviousScreen(), room1);
    EXPECT_TRUE(layer->Keeper()->Mementos().Contains("room1"));
}

TEST_F(GameLogicLayerTest, HelpFlagsAreSavedInHelpSysAndReadAtTheNextStart)
{
    StartGame();
    Send("cs_floor1hall1");
    Send("tool_yes_pencil");
    StopGame();
    // Five flags, one per line: the hall's help and the first tool's help were given, and they are
    // the first and fifth lines.
    EXPECT_EQ(folder.Read("HelpSys.txt"), "True\r\nFalse\r\nFalse\r\nFalse\r\nTrue\r\n");

    RestartGame();
    Send("cs_floor1hall1");
    // After the restart the hall's help is not given again, while door1's, still False, is.
    EXPECT_TRUE(ProbeLines("floor1hall1 msg toobj_doctor").empty());
    Send("cs_door1");
    EXPECT_EQ(ProbeLines("door1 msg toobj_doctor").size(), 1u);
}

TEST_F(GameLogicLayerTest, DamagedHelpSysIsReportedAndCountsAsNoHelpGiven)
{
    // The first line is neither True nor False, and three lines are missing.
    folder.Write("HelpSys.txt", "maybe\r\nTrue\r\n");
    StartGame();
    bool firstLineReported = false;
    for (const DataProblem& problem : DataProblems())
        firstLineReported = firstLineReported || (problem.file.find("HelpSys.txt") != std::string::npos && problem.line == 1);
    EXPECT_TRUE(firstLineReported);
    EXPECT_TRUE(Reported("five lines expected"));
    Send("cs_floor1hall1");
    // The unreadable first flag counts as not given, so the hall help comes again; the second
    // line, True, holds back door1's help.
    EXPECT_EQ(ProbeLines("floor1hall1 msg toobj_doctor").size(), 1u);
    Send("cs_door1");
    EXPECT_TRUE(ProbeLines("door1 msg toobj_doctor").empty()) << "the second flag was read";
}

TEST_F(GameLogicLayerTest, FloorDoneAndDemoDoneWaitForTheNextScreenChange)
{
    StartGame();
    Send("playfloordone");
    Send("playdemodone");
    EXPECT_TRUE(ProbeLog().empty());
    Send("cs_room1");
    // Each waiting message becomes one runstate_floordone for the doctor, and both go to the
    // screen that comes next.
    EXPECT_EQ(ProbeLines("room1 msg toobj_doctor"),
        Lines(2, "room1 msg toobj_doctor_runstate_floordone"));
    ProbeLog().clear();
    Send("cs_room2");
    // They are sent once; the following screen change sends nothing.
    EXPECT_TRUE(ProbeLines("room2 msg").empty());
}

// Names the screen list does not know: nothing changes, nothing is called
// through a missing screen, and the problem is reported.
TEST_F(GameLogicLayerTest, UnknownScreenNamesAndMissingPreviousScreenAreReported)
{
    // Listed, but too short a descriptor to build from.
    folder.Write("Info/Objects/broken/broken.txt", "hall\r\nbroken\r\n");
    // The broken descriptor is listed, so its name is known even though it cannot be built.
    game.List("\\Info\\Objects\\broken\\broken.txt");
    StartGame();
    // The bad cases: names never listed, a bare "cs", a toscreen or subgame to an unknown name,
    // screenprevious and subgamedone with no previous screen, and the broken screen.
    const char* messages[] = { "cs_attic", "cs", "toscreen_attic_showobj_x", "subgame_attic", "screenprevious",
        "subgamedone", "cs_broken", "toscreen_broken_showobj_x" };
    for (const char* message : messages) {
        SCOPED_TRACE(message);
        // Problems and probe lines are cleared so that each message must report its own problem
        // and log nothing.
        ClearDataProblems();
        ProbeLog().clear();
        Send(message);
        EXPECT_EQ(CurrentName(), "introscreen");
        EXPECT_TRUE(layer->CurrentScreen()->ObjectOn());
        EXPECT_FALSE(layer->PreviousScreen());
        EXPECT_TRUE(ProbeLog().empty());
        EXPECT_FALSE(DataProblems().empty());
    }
}

TEST_F(GameLogicLayerTest, ScreenPreviousGoesBackOnceAndEmptiesThePreviousSlot)
{
    StartGame();
    Send("cs_room1");
    GameObjectPtr room1 = layer->CurrentScreen();
    Send("cs_room2");
    Send("screenprevious");
    EXPECT_EQ(layer->CurrentScreen(), room1);
    EXPECT_TRUE(room1->ObjectOn());
    EXPECT_FALSE(layer->PreviousScreen());
    ClearDataProblems();
    // A second screenprevious finds the slot empty, stays on room1 and reports the problem.
    Send("screenprevious");
    EXPECT_EQ(layer->CurrentScreen(), room1);
    EXPECT_FALSE(DataProblems().empty());
}

TEST_F(GameLogicLayerTest, ScreenPreviousRebuildsAPreviousScreenEvictedMeanwhile)
{
    StartGame();
    Send("cs_room1");
    // The sub-game lets room1 go; the screens looked at from it fill the cache.
    Send("subgame_racing");
    for (const char* name : { "door1", "doorscreen", "emptyroom", "elevator" })
        Send(std::string("toscreen_") + name + "_nothing");
    // This proves room1 has left the cache, so screenprevious must build it again.
    ASSERT_FALSE(layer->Keeper()->IsCached(layer->PreviousScreen().get()));
    Send("screenprevious");
    ASSERT_TRUE(layer->CurrentScreen());
    EXPECT_EQ(CurrentName(), "room1");
    EXPECT_TRUE(layer->Keeper()->IsCached(layer->CurrentScreen().get()));
    EXPECT_TRUE(layer->CurrentScreen()->ObjectOn());
}

// "subgame_" with an ordinary screen lets the screen just left go, and
// "screenprevious" shows it again: the cache must keep the screen on show
// however many screens are looked at from it.
TEST_F(GameLogicLayerTest, TheScreenOnShowIsNeverEvicted)
{
    const std::string teddy = game.Object("teddy", { .type = "button", .pictureWidth = 20, .pictureHeight = 20 });
    game.Screen("patientroom", { .children = { teddy }, .pictureWidth = 800, .pictureHeight = 600 });
    StartGame();
    // The order matters: patientroom is let go by subgame_emptyroom, rebuilt by screenprevious,
    // and then four other screens are looked at while it is on show.
    for (const char* message : { "cs_floor1hall1", "cs_patientroom", "subgame_emptyroom", "screenprevious",
             "toscreen_elevator_nothing", "toscreen_door1_nothing", "toscreen_doorscreen_nothing", "toscreen_room2_nothing" })
        Send(message);
    const GameObjectPtr shown = layer->CurrentScreen();
    ASSERT_TRUE(shown);
    EXPECT_EQ(CurrentName(), "patientroom");
    EXPECT_TRUE(layer->Keeper()->IsCached(shown.get()));
    EXPECT_TRUE(shown->ObjectOn());
    // These checks show that the screen kept its state, its one frame and its child, not only its
    // place in the cache.
    EXPECT_EQ(shown->CurrentState(), "default");
    EXPECT_EQ(shown->CurrentFrames().size(), 1u);
    EXPECT_TRUE(HasChild(shown, "teddy"));
    // The tool bar and cursors screens stay cached too.
    for (const GameObjectPtr& screen : { layer->ToolsScreen(), layer->CursorsScreen() })
        EXPECT_TRUE(layer->Keeper()->IsCached(screen.get())) << screen->ObjectName();
}

TEST_F(GameLogicLayerTest, SubgameWonReturnsToThePreviousScreenAndCursor)
{
    g_bPersonalize = true;
    StartGame();
    Send("cs_room1");
    Send("cursor_pencil");
    ProbeLog().clear();
    // Entering a sub-game resets the cursor to hand and hides the photo cursor.
    Send("subgame_racing");
    EXPECT_EQ(CurrentName(), "racing");
    EXPECT_EQ(layer->CursorName(), "hand");
    EXPECT_EQ(ProbeLines("cursors msg"), Lines { "cursors msg hideobj_personcursor" });

    ProbeLog().clear();
    // On winning, the screen, the tool bar, the pencil cursor and the photo cursor come back, and
    // the screen gets a gamewon user action for objects of type patient.
    Send("subgame_won");
    EXPECT_EQ(CurrentName(), "room1");
    EXPECT_EQ(layer->ToolsState(), "on");
    EXPECT_EQ(layer->CursorName(), "pencil");
    EXPECT_EQ(ProbeLines("cursors msg"), Lines { "cursors msg showobj_personcursor" });
    EXPECT_EQ(ProbeLines("room1 msg"), Lines { "room1 msg totype_patient_useraction_gamewon" });
    EXPECT_TRUE(layer->PersonCursor()->Visible());
}

TEST_F(GameLogicLayerTest, CursorMessageSwapsTheCursorObject)
{
    StartGame();
    // The mouse is at 300, 200 before the swap, so the new cursor can be placed from it.
    layer->MapMouseCoords(300, 200);
    Send("cursor_pencil");
    EXPECT_EQ(layer->CursorName(), "pencil");
    EXPECT_EQ(layer->PreviousCursorName(), "hand");
    ASSERT_TRUE(layer->Cursor());
    EXPECT_EQ(layer->Cursor()->ObjectName(), "pencilcursor");
    EXPECT_TRUE(layer->Cursor()->ObjectOn());
    EXPECT_TRUE(HasChild(layer->CursorsScreen(), "pencilcursor"));
    EXPECT_FALSE(HasChild(layer->CursorsScreen(), "handcursor"));
    // The new cursor stands under the pointer at once.
    EXPECT_EQ(layer->Cursor()->xpos(), 300 - 16);
    EXPECT_EQ(layer->Cursor()->ypos(), 200 - 8);

    // No global object for the cursor: the name changes, no cursor object is left.
    Send("cursor_ghost");
    EXPECT_EQ(layer->CursorName(), "ghost");
    EXPECT_FALSE(layer->Cursor());
    EXPECT_FALSE(HasChild(layer->CursorsScreen(), "pencilcursor"));
}

// Messages the layer passes on, with what reaches the probe screens.
TEST_F(GameLogicLayerTest, VerbsReachTheScreensTheyName)
{
    StartGame();
    struct Case {
        const char* message;
        Lines reached;
    };
    // Cases to note: brush gets no helptoolitem because pencil already used that help; tool_pencil
    // first asks the tool bar with Addchild?_pencil, and its answer leads to toolwon;
    // currentscreen names the screen on show; a click with a coordinate that is not a number, and
    // a verb with no sender, reach no one.
    const Case cases[] = {
        { "tool_yes_pencil", { "introscreen msg toobj_pencil_runscript_toolwon",
                                 "introscreen msg toobj_doctor_runstate_helptoolitem" } },
        { "tool_yes_brush", { "introscreen msg toobj_brush_runscript_toolwon" } },  // help given once
        { "tool_yes_medicalbook", { "introscreen msg toobj_medicalbook_runscript_toolwon" } },
        { "tool_alreadyhavetool", { "introscreen msg toobj_doctor_runstate_alreadyhaveone" } },
        { "tool_toomany", { "introscreen msg toobj_doctor_runstate_toomany" } },
        // The tool bar answers the question through the layer.
        { "tool_pencil", { "tools msg Addchild?_pencil", "introscreen msg toobj_pencil_runscript_toolwon" } },
        { "tool_yes_pencil_extra", {} },
        { "toobj_oven_changestate_open", { "introscreen msg toobj_oven_changestate_open" } },
        { "toscreen_tools_inctoolcounter", { "tools msg inctoolcounter" } },
        { "toscreen_cursors_showobj_dialog", { "cursors msg showobj_dialog" } },
        { "toscreen_currentscreen_runstate_x", { "introscreen msg runstate_x" } },
        { "toscreen_introscreen_runstate_y", { "introscreen msg runstate_y" } },
        { "toscreen_room1_showobj_lamp_on", { "room1 msg showobj_lamp_on" } },
        { "resetalltools", { "tools msg removeallchildren" } },
        { "resettools", { "tools msg removechildren" } },
        { "mouseclick_100_200", { "introscreen handmouseclick" } },
        { "mousemove_100_200", { "introscreen handmouseover" } },
        { "mouseclick_left_200", {} },
        { "exitondemand", { "cursors msg showtype_dialog" } },
        { "hideobj_lamp", {} },  // no sender
        { "nonsense_words", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ProbeLog().clear();
        Send(c.message);
        EXPECT_EQ(ProbeLog(), c.reached);
    }
}

TEST_F(GameLogicLayerTest, HideObjFromAnotherScreenReachesTheCurrentScreen)
{
    StartGame();
    bool isValid = false;
    // Sent with the tool bar as sender, hideobj goes to the current screen; sent by the current
    // screen itself, it is not passed back to it.
    layer->HandleMessage("hideobj_lamp", layer->ToolsScreen().get(), false, isValid);
    EXPECT_EQ(ProbeLog(), Lines { "introscreen msg hideobj_lamp" });
    ProbeLog().clear();
    layer->HandleMessage("hideobj_lamp", layer->CurrentScreen().get(), false, isValid);
    EXPECT_TRUE(ProbeLog().empty());
}

TEST_F(GameLogicLayerTest, SubToysSwitchTheToolBarAndRemoveCurrentToolDropsTheTool)
{
    game.Screen("tools", TestGameBuilder::Options {
        .children = { game.Object("penciltool", { .type = "tool" }), game.Object("sawtool", { .type = "tool" }) } });
    StartGame();
    // subtoydone turns the tool bar on; subtoystart, sent to any object, turns it off and puts the
    // hand cursor back.
    Send("subtoydone");
    EXPECT_EQ(layer->ToolsState(), "on");
    Send("cursor_pencil");
    Send("toobj_x_subtoystart");
    EXPECT_EQ(layer->ToolsState(), "off");
    EXPECT_EQ(layer->CursorName(), "hand");

    Send("cursor_pencil");
    ASSERT_TRUE(HasChild(layer->ToolsScreen(), "penciltool"));
    EXPECT_EQ(layer->ToolsScreen()->Children().Item(2)->xpos(), 145);
    // currenttool here names the pencil tool, matching the pencil cursor in use.
    Send("removeobj_currenttool");
    EXPECT_FALSE(HasChild(layer->ToolsScreen(), "penciltool"));
    // Removed through the tool bar itself, which closes the row up.
    EXPECT_EQ(layer->ToolsScreen()->Children().Item(1)->xpos(), 60);
    EXPECT_EQ(layer->CursorName(), "hand");
    EXPECT_EQ(layer->Cursor()->ObjectName(), "handcursor");
}

TEST_F(GameLogicLayerTest, ExitOnDemandShowsTheExitQuestionOnTheCursorsScreen)
{
    game.Screen("cursors",
        TestGameBuilder::Options { .children = { game.Object("exitquestion", { .type = "dialog" }) + " visible_off" } });
    StartGame();
    const GameObjectPtr question = layer->CursorsScreen()->Children().Item(1);
    ASSERT_EQ(question->ObjectName(), "exitquestion");
    EXPECT_FALSE(question->Visible());
    Send("exitondemand");
    // exitondemand sets the dialog flag and shows the question; endexitondemand clears the flag.
    EXPECT_TRUE(layer->ExitDialog());
    EXPECT_TRUE(question->Visible());
    Send("endexitondemand");
    EXPECT_FALSE(layer->ExitDialog());
}

TEST_F(GameLogicLayerTest, ExitGameAsksForTheShutDownWithoutTearingTheGameDown)
{
    StartGame();
    Send("exitgame");
    EXPECT_TRUE(ShutDownRequested());
    // The screen that sent it is still whole.
    ASSERT_TRUE(layer->CurrentScreen());
    EXPECT_TRUE(layer->CurrentScreen()->ObjectOn());
}

TEST_F(GameLogicLayerTest, BuyNowOpensTheConfiguredPageGoesInactiveAndExits)
{
    // Only the Purchase entry is used; the spaces around its = and the other web entry do not get
    // in the way.
    folder.Write("Info/maker.txt", "web=https://example.org/\r\nPurchase = https://example.org/buy?game=1\r\n");
    StartGame();
    Send("toobj_button_buynow");
    EXPECT_EQ(platform::OpenedAddresses(), Lines { "https://example.org/buy?game=1" });
    // Opening the page also makes the app inactive before the shut-down is asked for.
    EXPECT_FALSE(g_bAppActive);
    EXPECT_TRUE(ShutDownRequested());
}

TEST_F(GameLogicLayerTest, BuyNowWithoutAConfiguredPageOpensNothing)
{
    StartGame();
    Send("buynow");
    EXPECT_TRUE(platform::OpenedAddresses().empty());
    EXPECT_TRUE(Reported("no purchase address"));
    EXPECT_TRUE(ShutDownRequested());
}

TEST_F(GameLogicLayerTest, ResetGameLeavesNoSavedGameAndBlanksEveryPainting)
{
    const std::string blank = "BM-blank";
    folder.Write("userdata.txt", "begin\r\nend\r\n");
    // GlobalCanvas.bmp is the blank that every painting is reset to.
    folder.Write("Info/GlobalReferences/Canvas/GlobalCanvas.bmp", blank);
    folder.Write("Info/GlobalReferences/Canvas/painting1.bmp", "BM-painted");
    folder.Write("Info/GlobalReferences/Canvas/Painting2.BMP", "BM-painted too");
    folder.Write("Info/GlobalReferences/Canvas/notes.txt", "keep");
    StartGame();
    Send("resetgame");
    // resetgame deletes the saved game at once.
    EXPECT_EQ(folder.Read("userdata.txt"), "<missing>");
    StopGame();
    EXPECT_EQ(folder.Read("userdata.txt"), "<missing>") << "a reset game is not saved at exit";
    EXPECT_EQ(folder.Read("Info/GlobalReferences/Canvas/painting1.bmp"), blank);
    // Extension case does not matter: Painting2.BMP is blanked just as painting1.bmp is, while
    // notes.txt is left alone.
    EXPECT_EQ(folder.Read("Info/GlobalReferences/Canvas/Painting2.BMP"), blank);
    EXPECT_EQ(folder.Read("Info/GlobalReferences/Canvas/GlobalCanvas.bmp"), blank);
    EXPECT_EQ(folder.Read("Info/GlobalReferences/Canvas/notes.txt"), "keep");
    // Help flags are still written at exit after a reset.
    EXPECT_NE(folder.Read("HelpSys.txt"), "<missing>");
}

TEST_F(GameLogicLayerTest, SavedGameIsWrittenAtTurnOffAndRestoredAtTheNextStart)
{
    StartGame();
    Send("cs_room1");
    layer->CurrentScreen()->xpos(33);
    Send("cs_room2");
    StopGame();
    const std::string saved = folder.Read("userdata.txt");
    EXPECT_EQ(saved.rfind("begin\r\n", 0), 0u);
    EXPECT_EQ(saved.substr(saved.size() - 5), "end\r\n");

    RestartGame();
    Send("cs_room1");
    // room1's x of 33, saved at turn-off, comes back when room1 is built after the restart.
    EXPECT_EQ(layer->CurrentScreen()->xpos(), 33);
}

TEST_F(GameLogicLayerTest, ValueScreenPicksAReminderScreenFromTheClock)
{
    for (const char* name : { "reminderscreen1", "reminderscreen2", "reminderscreen3" })
        game.Screen(name);
    StartGame();
    // Worked out apart from the game: the first number drawn after seeding
    // with the clock's milliseconds, times 3, rounded.
    const struct {
        std::uint64_t nowMs;
        double times3;
        const char* screen;
    } cases[] = {
        { 9, 0.0078, "reminderscreen3" },
        { 4, 0.7903, "reminderscreen1" },
        { 6000, 1.3933, "reminderscreen1" },
        { 0, 1.8038, "reminderscreen2" },
        { 8, 2.4631, "reminderscreen2" },
        { 10, 2.8644, "reminderscreen3" },
        { 2000, 2.9046, "reminderscreen3" },
    };
    // Rnd times 3 is rounded to a whole number, and both 0 and 3 pick reminderscreen3: 0.0078
    // rounds to 0 and 2.8644 to 3, while 0.7903 rounds to 1 and 1.8038 to 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nowMs);
        clock.SetNowMs(c.nowMs);
        Send("gotovaluescreen");
        EXPECT_EQ(CurrentName(), c.screen);
        // Seeding with the same milliseconds repeats the draw, which checks the table's numbers
        // against the random source.
        platform::SeedRandom(static_cast<std::uint32_t>(c.nowMs));
        EXPECT_NEAR(platform::Rnd() * 3.0, c.times3, 1e-4);
    }
    // Over many moments each reminder comes about a third of the time, and no other screen.
    std::map<std::string, int> reached;
    // Over 600 moments, 150 each is a loose bound below the 200 that an even third would give.
    for (std::uint64_t now = 0; now < 600; ++now) {
        clock.SetNowMs(now);
        Send("gotovaluescreen");
        ++reached[CurrentName()];
    }
    EXPECT_EQ(reached.size(), 3u);
    for (const char* name : { "reminderscreen1", "reminderscreen2", "reminderscreen3" })
        EXPECT_GT(reached[name], 150) << name;
}

TEST_F(GameLogicLayerTest, MusicStartsAtTurnOnAndStartsAgainEvery2500Frames)
{
    test::GameTimeScope gameTime;
    folder.Write("info/doodle.wma", test::ReadRealFile(test::SoundFixture("tone1s.wma")));
    StartGame();
    // The tune comes from info/doodle.wma, written above, and is set to loop.
    SoundState* music = layer->Music();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Playable());
    EXPECT_TRUE(music->DoWeLoop());
    // The tune lasts a second and never starts again by itself.
    gameTime.Advance(0.9);
    EXPECT_TRUE(music->IsPlaying()) << "started at turn-on";

    // 0.9 s into the tune, frames that take no time at all.
    for (int frame = 1; frame < 2500; ++frame)
        layer->draw();
    EXPECT_EQ(layer->FrameCount(), 2499);
    // Frames 1 to 2499 count up; the 2500th draw sets the count back to 0 and starts the tune
    // again.
    layer->draw();
    EXPECT_EQ(layer->FrameCount(), 0);
    // Back at its start: it plays 0.9 s more, and ends within 0.2 s after that.
    gameTime.Advance(0.9);
    // 1.8 s after turn-on is past the end of the one-second tune, so playing here proves the
    // restart.
    EXPECT_TRUE(music->IsPlaying()) << "started again at frame 2500";
    gameTime.Advance(0.2);
    EXPECT_FALSE(music->IsPlaying());
    Send("stopmusic");
    Send("playmusic");
    Send("exitgame");
}

TEST_F(GameLogicLayerTest, MessagesThatAnswerEachOtherForEverAreCut)
{
    StartGame();
    // A screen that answers every click with a new click.
    int clicks = 0;
    // Each probe action sends another click from inside the last one, so only a nesting limit ends
    // the chain.
    test::g_onProbeAction = [&](test::ProbeScreen&, const std::string&) {
        ++clicks;
        Send("mouseclick_1_1");
    };
    Send("mouseclick_1_1");
    // Fewer than 100 clicks ran before the chain was cut and reported.
    EXPECT_LT(clicks, 100);
    EXPECT_TRUE(Reported("nest too deeply"));
}

TEST_F(GameLogicLayerTest, DrawComposesTheCurrentScreenTheShownToolBarAndTheCursorLast)
{
    using platform::MakePixel;
    const platform::Pixel red = MakePixel(255, 0, 0), yellow = MakePixel(255, 255, 0), green = MakePixel(0, 255, 0),
                          blue = MakePixel(0, 0, 255), grey = MakePixel(200, 200, 200);
    // Solid screens and a blue cursor with a grey middle let each pixel tell which layer was drawn
    // on top.
    game.Screen("introscreen", { .pictureWidth = 800, .pictureHeight = 600, .colour = red });
    game.Screen("room1", { .pictureWidth = 800, .pictureHeight = 600, .colour = yellow });
    game.Screen("tools", { .pictureWidth = 100, .pictureHeight = 40, .colour = green });
    game.Global("handcursor", { .type = "button", .pictureWidth = 32, .pictureHeight = 32, .colour = blue, .greyMiddle = true });
    // Both drawing paths run: g_bDirectDraw picks the colour-keyed one, and the game is rebuilt
    // for each.
    for (bool directDraw : { true, false }) {
        SCOPED_TRACE(directDraw ? "colour-keyed path" : "plain-window path");
        g_bDirectDraw = directDraw;
        RestartGame();
        platform::Surface& frame = BackBuffer();
        layer->MapMouseCoords(200, 300);
        layer->draw();
        EXPECT_EQ(frame.GetPixel(10, 10), red) << "the tool bar is off on the intro";
        // The mouse at 200, 300 less the hot spot puts the cursor's corner at 184, 292, so 185,
        // 293 lies just inside its edge.
        EXPECT_EQ(frame.GetPixel(185, 293), blue) << "the cursor's hot spot is 16, 8 in";
        // 200, 308 is 16, 16 into the 32-pixel cursor, its middle.
        EXPECT_EQ(frame.GetPixel(200, 308), directDraw ? red : grey) << "grey is transparent only on the keyed path";

        Send("cs_room1");
        layer->draw();
        EXPECT_EQ(frame.GetPixel(10, 10), green);
        // The tool bar is 100 wide, so 150, 10 shows room1.
        EXPECT_EQ(frame.GetPixel(150, 10), yellow);
        EXPECT_EQ(frame.GetPixel(185, 293), blue);

        // Over the tool bar the cursor is drawn on top of it.
        layer->MapMouseCoords(40, 20);
        layer->draw();
        // The cursor's corner is now at 24, 12, over the 100 by 40 tool bar.
        EXPECT_EQ(frame.GetPixel(25, 13), blue) << "the cursor's corner over the tool bar";
        EXPECT_EQ(frame.GetPixel(40, 20), directDraw ? green : grey) << "the tool bar through the cursor's middle";
        EXPECT_EQ(frame.GetPixel(10, 10), green);
    }
}

} // namespace
} // namespace bc
