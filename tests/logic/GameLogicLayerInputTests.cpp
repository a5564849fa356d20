/*
 * Drives a GameLogicLayer's pointer handlers with a small built game and reads the probe log to
 * see which screens hear each click, move and drag, and in what order. The exit question on the
 * cursors screen hears first, then the tool bar when it is on, then the current screen. A cursor
 * change made by an earlier listener renames the event for later ones, and a shut-down decision
 * stops the rest. Other tests check the offsets by which the cursor and the photo cursor trail the
 * mouse.
 */
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"

#include "shell/GameGlobals.h"
#include "support/LogicTestGame.h"

#include <gtest/gtest.h>

// Pointer input: where the cursors go and which screens hear of an event.
namespace bc {
namespace {

using test::ProbeLog;
using Lines = std::vector<std::string>;

class PointerInputTest : public test::LogicTestBase {
protected:
    void SetUp() override
    {
        LogicTestBase::SetUp();
        AddBasicGame();
    }
};

// Who hears a click, a move and a drag, by exit question and tool bar state.
TEST_F(PointerInputTest, EventsReachTheExitQuestionTheShownToolBarAndTheCurrentScreenInThatOrder)
{
    StartGame();
    struct Case {
        bool exitQuestion;
        bool toolBar;
        Lines click, move, drag;
    };
    // With the exit question up, the cursors screen hears a drag as a move (handmouseover), while
    // the tool bar and the screen below still hear handmousedrag.
    const Case cases[] = {
        { false, false, { "introscreen handmouseclick" }, { "introscreen handmouseover" }, { "introscreen handmousedrag" } },
        { false, true, { "tools handmouseclick", "room1 handmouseclick" },
            { "tools handmouseover", "room1 handmouseover" }, { "tools handmousedrag", "room1 handmousedrag" } },
        { true, false, { "cursors handmouseclick", "introscreen handmouseclick" },
            { "cursors handmouseover", "introscreen handmouseover" },
            { "cursors handmouseover", "introscreen handmousedrag" } },
        { true, true, { "cursors handmouseclick", "tools handmouseclick", "room1 handmouseclick" },
            { "cursors handmouseover", "tools handmouseover", "room1 handmouseover" },
            { "cursors handmouseover", "tools handmousedrag", "room1 handmousedrag" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exit question " << c.exitQuestion << ", tool bar " << c.toolBar);
        // room1 shows the tool bar and the intro does not; the assertion below checks this before
        // any event is sent.
        Send(c.toolBar ? "cs_room1" : "cs_introscreen");
        Send(c.exitQuestion ? "exitondemand" : "endexitondemand");
        ASSERT_EQ(layer->ToolsState(), c.toolBar ? "on" : "off");
        ProbeLog().clear();
        layer->MapMouseClick(400, 300);
        EXPECT_EQ(ProbeLog(), c.click);
        ProbeLog().clear();
        layer->MapMouseCoords(400, 300);
        EXPECT_EQ(ProbeLog(), c.move);
        ProbeLog().clear();
        layer->MapMouseDrag(400, 300);
        EXPECT_EQ(ProbeLog(), c.drag);
    }
}

TEST_F(PointerInputTest, TheCursorFollowsTheMouseByItsHotSpotAndThePhotoCursorOnlyOnMoves)
{
    g_bPersonalize = true;
    StartGame();
    GameObjectPtr cursor = layer->Cursor();
    GameObjectPtr photo = layer->PersonCursor();
    ASSERT_TRUE(cursor && photo);

    // The cursor's top left is the mouse less its hot spot of 16, 8, so 100, 60 gives 84, 52; the
    // photo cursor sits 82, 50 off, giving 18, 10.
    layer->MapMouseCoords(100, 60);
    EXPECT_EQ(cursor->xpos(), 84);
    EXPECT_EQ(cursor->ypos(), 52);
    EXPECT_EQ(photo->xpos(), 18);
    EXPECT_EQ(photo->ypos(), 10);

    layer->MapMouseClick(300, 200);
    EXPECT_EQ(cursor->xpos(), 284);
    EXPECT_EQ(cursor->ypos(), 192);
    EXPECT_EQ(photo->xpos(), 18) << "a click does not move the photo cursor";

    // A drag moves both, and nothing holds them on screen: 0, 0 gives -16, -8 and -82, -50.
    layer->MapMouseDrag(0, 0);
    EXPECT_EQ(cursor->xpos(), -16);
    EXPECT_EQ(cursor->ypos(), -8);
    EXPECT_EQ(photo->xpos(), -82);
    EXPECT_EQ(photo->ypos(), -50);
}

TEST_F(PointerInputTest, WithoutPersonalisationOnlyTheCursorMoves)
{
    g_bPersonalize = true;
    StartGame();
    GameObjectPtr photo = layer->PersonCursor();
    // Personalisation is turned off after start, so the photo cursor exists, but a move leaves it
    // where it was built, at 0.
    g_bPersonalize = false;
    layer->MapMouseCoords(100, 60);
    EXPECT_EQ(photo->xpos(), 0);
    EXPECT_EQ(layer->Cursor()->xpos(), 84);
}

TEST_F(PointerInputTest, AClickThatPicksUpAToolDoesNotReachTheScreenButTheNextClickDoes)
{
    StartGame();
    Send("cs_room1");
    // The tool bar hands out the pencil when the hand clicks on it.
    test::g_onProbeAction = [&](test::ProbeScreen& screen, const std::string& action) {
        if (screen.ObjectName() == "tools" && action == "handmouseclick")
            Send("cursor_pencil");
    };
    ProbeLog().clear();
    // The hook runs inside the tool bar's click, so the cursor changes while this click is still
    // being passed on.
    layer->MapMouseClick(120, 520);
    EXPECT_EQ(ProbeLog(), Lines { "tools handmouseclick" });
    EXPECT_EQ(layer->CursorName(), "pencil");

    ProbeLog().clear();
    layer->MapMouseClick(400, 300);
    // The next click carries the new cursor's name, pencilmouseclick, to both screens.
    EXPECT_EQ(ProbeLog(), (Lines { "tools pencilmouseclick", "room1 pencilmouseclick" }));
    // The new cursor object follows the mouse.
    EXPECT_EQ(layer->Cursor()->ObjectName(), "pencilcursor");
    layer->MapMouseCoords(50, 50);
    // The pencil cursor uses the same 16, 8 hot spot: 50 less 16 is 34.
    EXPECT_EQ(layer->Cursor()->xpos(), 34);
}

TEST_F(PointerInputTest, AClickOnTheExitQuestionThatChangesTheCursorIsSeenByTheToolBarWithTheNewName)
{
    StartGame();
    Send("cs_room1");
    Send("exitondemand");
    // Here the cursor changes while the exit question, the first of the three listeners, handles
    // the click.
    test::g_onProbeAction = [&](test::ProbeScreen& screen, const std::string& action) {
        if (screen.ObjectName() == "cursors" && action == "handmouseclick")
            Send("cursor_pencil");
    };
    ProbeLog().clear();
    layer->MapMouseClick(400, 300);
    // The tool bar, next in line, already hears pencilmouseclick, and room1 hears nothing of this
    // click.
    EXPECT_EQ(ProbeLog(), (Lines { "cursors handmouseclick", "tools pencilmouseclick" }));
}

// Once the game has decided to shut down, nothing more of that click runs:
// not the statements after the exit, not the tool bar, not the screen below.
TEST_F(PointerInputTest, NothingOfTheClickRunsAfterTheGameDecidesToShutDown)
{
    // Builds a dialog object named yes from four files: its descriptor, its data, its states and a
    // script list whose click script is click.txt.
    folder.Write("Info/Objects/yes/yes.txt",
        "dialog\r\nyes\r\n0\r\n0\r\n0\r\n0\r\n\\Info\\Objects\\yes\\data.txt\r\nnothing\r\n\r\n");
    folder.Write("Info/Objects/yes/data.txt",
        "\\Info\\Objects\\yes\\states.txt\r\nnothing\r\nnothing\r\n\\Info\\Objects\\yes\\scripts.txt\r\n-\r\n");
    folder.Write("Info/Objects/yes/states.txt",
        "default\r\nnothing\r\nnothing\r\nclick\r\n-\r\n-\r\npressed\r\nnothing\r\nnothing\r\nnothing\r\n-\r\n-\r\n");
    folder.Write("Info/Objects/yes/scripts.txt", "click\r\n\\Info\\Objects\\yes\\click.txt\r\n-\r\n");
    // Placing it on the cursors screen puts it where clicks arrive first once exitondemand is
    // sent.
    game.Screen("cursors", { .children = { "\\Info\\Objects\\yes\\yes.txt" } });

    for (const char* exit : { "exitgame", "buynow" }) {
        SCOPED_TRACE(exit);
        // The script asks to exit and would then change state and change screen; neither later
        // step may run.
        folder.Write("Info/Objects/yes/click.txt",
            std::string("begin\r\nmtp ") + exit + "\r\nchange pressed\r\nmtp cs_introscreen\r\nend\r\n");
        // Globals are reset and the game is rebuilt so that the first pass's shut-down request
        // does not carry into the second.
        ResetGameGlobals();
        RestartGame();
        Send("cs_room1");
        Send("exitondemand");
        ProbeLog().clear();
        layer->MapMouseClick(400, 300);
        EXPECT_TRUE(ShutDownRequested());
        EXPECT_EQ(ProbeLog(), (Lines { "cursors handmouseclick", std::string("cursors msg ") + exit }));
        // The state stays default because "change pressed" never ran.
        EXPECT_EQ(layer->CursorsScreen()->Children().Item(1)->CurrentState(), "default");
        EXPECT_EQ(layer->CurrentScreen()->ObjectName(), "room1");
        // Until the shut-down runs, no message is taken any more.
        Send("cs_introscreen");
        EXPECT_EQ(layer->CurrentScreen()->ObjectName(), "room1");
        // The log still holds only the two lines from the click.
        EXPECT_EQ(ProbeLog().size(), 2u);
    }
}

TEST_F(PointerInputTest, WithoutScreensNothingIsCalled)
{
    // A layer that was never initialised has no screens and no cursor.
    GameLogicLayer empty;
    // Each call returns without reaching any screen or cursor, both before and after exitondemand.
    empty.MapMouseClick(1, 1);
    empty.MapMouseCoords(1, 1);
    empty.MapMouseDrag(1, 1);
    empty.Send("exitondemand");
    empty.MapMouseClick(1, 1);
    EXPECT_TRUE(ProbeLog().empty());
}

} // namespace
} // namespace bc
