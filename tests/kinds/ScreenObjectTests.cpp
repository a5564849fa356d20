/*
 * Checks ScreenObject by writing each screen and its children as game-folder files through
 * TestGameBuilder, loading the screen with CreateGameObject under a recording parent, and sending
 * it messages. The tests read back the children's positions, visibility and names, and what the
 * screen passed up to its parent. Global objects are loaded only while the global registry is
 * empty, so a game.Global call has to come before the first BuildScreen of a test, or after the
 * registries are rebuilt.
 */
#include "kinds/ScreenObject.h"

#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "support/LogicTestGame.h"

#include <gtest/gtest.h>

#include <optional>

// Screens: the tool bar's layout and scrolling, its questions, and the
// messages every screen takes for adding and removing children.
namespace bc {
namespace {

using test::TestGameBuilder;
using Lines = std::vector<std::string>;

// Parent of every screen built here; it keeps each message passed up to it, in order, for the
// tests to compare.
struct Receiver final : MessageReceiver {
    void HandleMessage(const std::string& message, GameObject*, bool, bool&) override { got.push_back(message); }
    Lines got;
};

class ScreenObjectTest : public test::LogicTestBase {
protected:
    // A screen whose children are "NAME" (a tool) or "NAME:TYPE", in order.
    GameObjectPtr BuildScreen(const std::string& name, const Lines& children, const std::string& fifthLine = "")
    {
        // Every screen is written with type hall; the optional fifth line goes into its
        // descriptor, where the random hot spot test puts its command.
        TestGameBuilder::Options options { .type = "hall", .fifthLine = fifthLine };
        for (const std::string& child : children) {
            // Without a colon the whole string is the name and the type is tool; "left:button"
            // gives name left and type button.
            const std::size_t colon = child.find(':');
            const std::string childName = child.substr(0, colon);
            options.children.push_back(
                game.Object(childName, { .type = colon == std::string::npos ? "tool" : child.substr(colon + 1) }));
        }
        const std::string descriptor = game.Screen(name, options);
        game.Write();
        // Only the first build after the registry empties loads the globals, so later builds in
        // the same test share them.
        if (g_cGlobalObjects->Empty())
            LoadGlobalObjects(0, parent);
        GameObjectPtr screen = CreateGameObject(folder.Full(descriptor), 0, parent);
        EXPECT_TRUE(screen);
        return screen;
    }
    static void Message(const GameObjectPtr& screen, const std::string& message)
    {
        bool isValid = false;
        screen->HandleMessage(message, nullptr, false, isValid);
    }
    // Each child's x when shown on the tool bar row, nothing when hidden.
    static std::vector<std::optional<int>> Row(const GameObjectPtr& screen)
    {
        std::vector<std::optional<int>> row;
        for (const auto& entry : screen->Children()) {
            const GameObject& child = *entry.item;
            // Every visible child must sit on the tool bar row at y 500.
            if (child.Visible()) {
                EXPECT_EQ(child.ypos(), 500) << child.ObjectName();
            }
            row.push_back(child.Visible() ? std::optional<int>(child.xpos()) : std::nullopt);
        }
        return row;
    }
    static Lines Names(const GameObjectPtr& screen)
    {
        Lines names;
        for (const auto& entry : screen->Children())
            names.push_back(entry.item->ObjectName());
        return names;
    }

    std::shared_ptr<Receiver> parent = std::make_shared<Receiver>();
};

constexpr std::nullopt_t hidden = std::nullopt;

TEST_F(ScreenObjectTest, OnlyTheScreenNamedToolsLaysOutAToolBar)
{
    // The name match ignores case, since "tools" lays out in the other tests too.
    EXPECT_TRUE(std::dynamic_pointer_cast<ScreenObject>(BuildScreen("TOOLS", { "pen" }))->ToolBarLayout());
    EXPECT_FALSE(std::dynamic_pointer_cast<ScreenObject>(BuildScreen("kitchen", { "pen" }))->ToolBarLayout());
}

// The layout's worked values: tools from x 60 every 85, six in view once it
// scrolls, the first arrow at 15 and the others from 620.
TEST_F(ScreenObjectTest, ToolBarLayoutPlacesToolsAndArrowsByTheToolOffset)
{
    struct Case {
        const char* name;
        Lines children;
        int scrolls;
        std::vector<std::optional<int>> row;
    };
    // In the two-arrow case, offset 2 hides t1 and t2, and t3 to t5 take 60, 145 and 230. The down
    // arrow takes 620 and t6 to t8 continue at 315 to 485, which leaves t9 and t10 hidden because
    // only six tools fit.
    const Case cases[] = {
        { "few tools, arrows hidden", { "left:button", "t1", "t2", "t3" }, 0, { hidden, 60, 145, 230 } },
        { "eight children do not scroll", { "t1", "t2", "t3", "t4", "t5", "t6", "t7", "left:button" }, 0,
            { 60, 145, 230, 315, 400, 485, 570, hidden } },
        { "2 arrows, 10 tools, offset 2",
            { "up:button", "t1", "t2", "t3", "t4", "t5", "down:button", "t6", "t7", "t8", "t9", "t10" }, 2,
            { 15, hidden, hidden, 60, 145, 230, 620, 315, 400, 485, hidden, hidden } },
        { "three arrows", { "a:button", "b:button", "c:button", "t1", "t2", "t3", "t4", "t5", "t6", "t7" }, 0,
            { 15, 620, 670, 60, 145, 230, 315, 400, 485, hidden } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObjectPtr tools = BuildScreen("tools", c.children);
        tools->TurnOn();
        for (int i = 0; i < c.scrolls; ++i)
            Message(tools, "inctoolcounter");
        EXPECT_EQ(Row(tools), c.row);
        tools->Release(false);
    }
}

TEST_F(ScreenObjectTest, ToolCounterScrollsUntilTheLastSixToolsAreInViewAndBackToZero)
{
    GameObjectPtr tools = BuildScreen("tools", { "up:button", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "down:button" });
    auto* toolBar = dynamic_cast<ScreenObject*>(tools.get());
    std::vector<int> offsets;
    for (int i = 0; i < 6; ++i) {
        Message(tools, "IncToolCounter");
        offsets.push_back(toolBar->ToolOffset());
    }
    // 10 children and offset 4: 10 >= 4 + 6 still scrolls; at 5 it stops.
    EXPECT_EQ(offsets, (std::vector<int> { 1, 2, 3, 4, 5, 5 }));
    // At offset 5 the first five tools are hidden and t6 to t8 fill the first three slots; the
    // scroll messages lay the row out without a TurnOn.
    EXPECT_EQ(Row(tools), (std::vector<std::optional<int>> { 15, hidden, hidden, hidden, hidden, hidden, 60, 145, 230, 620 }));
    offsets.clear();
    for (int i = 0; i < 6; ++i) {
        Message(tools, "dectoolcounter");
        offsets.push_back(toolBar->ToolOffset());
    }
    EXPECT_EQ(offsets, (std::vector<int> { 4, 3, 2, 1, 0, 0 }));
    // Only the whole word scrolls.
    Message(tools, "inctoolcounter_now");
    EXPECT_EQ(toolBar->ToolOffset(), 0);
}

TEST_F(ScreenObjectTest, TurningOnAndRemovingAChildLayTheToolBarOutAgain)
{
    GameObjectPtr tools = BuildScreen("tools", { "penciltool", "sawtool", "arrow:button" });
    EXPECT_EQ(tools->Children().Item(2)->xpos(), 0) << "loading alone lays nothing out";
    tools->TurnOn();
    EXPECT_EQ(Row(tools), (std::vector<std::optional<int>> { 60, 145, hidden }));
    // Removing the pencil lays the row out again, so the saw moves up to 60.
    tools->RemoveChild("penciltool");
    EXPECT_EQ(Row(tools), (std::vector<std::optional<int>> { 60, hidden }));
}

TEST_F(ScreenObjectTest, AddChildQuestionIsAnsweredToTheParent)
{
    // The global must exist before the screen loads the global objects.
    game.Global("sawtool", "tool");
    GameObjectPtr tools = BuildScreen("tools", { "handtool", "penciltool", "brushcursor:button" });
    struct Case {
        const char* question;
        const char* answer;
    };
    // The prefix is matched in any case against the children's names, a cursor as well as a tool;
    // saw matches no child, so the answer offers it.
    const Case cases[] = {
        { "addchild?_pencil", "tool_alreadyhavetool" },
        { "Addchild?_BRUSH", "tool_alreadyhavetool" },  // a cursor counts too
        { "addchild?_saw", "tool_yes_saw" },
        { "addchild?_hand", "tool_alreadyhavetool" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        parent->got.clear();
        Message(tools, c.question);
        EXPECT_EQ(parent->got, Lines { c.answer });
    }
    EXPECT_EQ(tools->Children().Count(), 3u) << "a question adds nothing";

    // With twelve children the screen refuses another tool.
    GameObjectPtr full = BuildScreen("tools", { "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12" });
    parent->got.clear();
    Message(full, "addchild?_saw");
    EXPECT_EQ(parent->got, Lines { "tool_toomany" });
}

TEST_F(ScreenObjectTest, RemovingChildrenOfTheToolBarKeepsTheHandAndTheMedicalBook)
{
    struct Case {
        const char* screen;
        const char* message;
        Lines left;
    };
    const Lines all { "handtool", "medicalbooktool", "penciltool", "sawtool", "arrow" };
    // On the tools screen removeallchildren keeps only the hand tool and the button,
    // removechildren also keeps the medical book, and the kitchen keeps everything.
    const Case cases[] = {
        { "tools", "removeallchildren", { "handtool", "arrow" } },
        { "tools", "removechildren", { "handtool", "medicalbooktool", "arrow" } },
        { "kitchen", "removeallchildren", all },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.message);
        GameObjectPtr screen = BuildScreen(c.screen, { "handtool", "medicalbooktool", "penciltool", "sawtool", "arrow:button" });
        screen->TurnOn();
        Message(screen, c.message);
        EXPECT_EQ(Names(screen), c.left);
        // Item counts from 1, so this is the first child left, laid out again at 60 after the
        // removal.
        if (EqualsNoCase(c.screen, "tools")) {
            EXPECT_EQ(screen->Children().Item(1)->xpos(), 60);
        }
    }
}

TEST_F(ScreenObjectTest, ToolAndSubgameMessagesGoUpToTheGameLogicLayer)
{
    GameObjectPtr kitchen = BuildScreen("kitchen", {});
    struct Case {
        const char* message;
        bool up;
    };
    // Tool, subgame and resetalltools messages go up unchanged; toobj and runscript messages stay
    // with the screen.
    const Case cases[] = {
        { "tool_yes_saw", true },
        { "SUBGAME_racing", true },
        { "resetalltools", true },
        { "toobj_pencil_runscript_toolwon", false },
        { "runscript_toolwon", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        parent->got.clear();
        Message(kitchen, c.message);
        EXPECT_EQ(parent->got, c.up ? Lines { c.message } : Lines {});
    }
}

TEST_F(ScreenObjectTest, AddChildAddsTheNamedGlobalObjectWithoutLayingOutAgain)
{
    game.Global("lamp", "button");
    game.Global("saw", "tool");
    GameObjectPtr kitchen = BuildScreen("kitchen", {});
    // On a screen other than tools, the question form adds the global object as a child.
    Message(kitchen, "addchild?_lamp");
    ASSERT_EQ(Names(kitchen), Lines { "lamp" });
    // The added object's parent becomes the kitchen screen.
    EXPECT_EQ(kitchen->Children().Item(1)->Parent(), kitchen);
    // An unknown global name and a bare addchild add nothing.
    Message(kitchen, "addchild_ghost");
    Message(kitchen, "addchild");
    EXPECT_EQ(kitchen->Children().Count(), 1u);

    GameObjectPtr tools = BuildScreen("tools", { "penciltool" });
    tools->TurnOn();
    // A name with "tool" in it would go up as a tool message instead.
    Message(tools, "addchild_saw");
    ASSERT_EQ(Names(tools), (Lines { "penciltool", "saw" }));
    // The new child stays at x 0, since adding does not lay the row out.
    EXPECT_EQ(tools->Children().Item(2)->xpos(), 0);
}

TEST_F(ScreenObjectTest, AddGlobalObjScrollsTheToolBarToTheNewestTool)
{
    game.Global("sawtool", "tool");
    // Nine tools between two arrows make eleven children before the saw arrives.
    GameObjectPtr tools = BuildScreen("tools", { "up:button", "t1", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "down:button" });
    tools->TurnOn();
    Message(tools, "addglobalobj_sawtool");
    ASSERT_EQ(tools->Children().Count(), 12u);
    // Offset 4 brings the newest tool into view in the sixth slot, at 60 + 5 * 85 = 485.
    EXPECT_EQ(dynamic_cast<ScreenObject*>(tools.get())->ToolOffset(), 4);
    const GameObjectPtr saw = tools->Children().Item(12);
    EXPECT_TRUE(saw->Visible());
    EXPECT_EQ(saw->xpos(), 485);
}

TEST_F(ScreenObjectTest, RandomHotSpotAddsTheSecondNamedGlobalObjectBeforeTheChildren)
{
    // Three globals for the fifth line to choose among.
    for (const char* name : { "spota", "spotb", "spotc" })
        game.Global(name);
    struct Case {
        const char* fifthLine;
        Lines children;
        bool reported;
    };
    // With two or more known names after randomhotspot, the second one is added before the
    // screen's own children. Fewer names, or an unknown one, is reported and adds nothing, and a
    // line without the verb does neither.
    const Case cases[] = {
        { "randomhotspot_spota_spotb_spotc", { "spotb", "chair" }, false },
        { "RandomHotSpot_spota_spotc", { "spotc", "chair" }, false },
        { "randomhotspot_spota", { "chair" }, true },
        { "randomhotspot_spota_ghost", { "chair" }, true },
        { "a comment", { "chair" }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fifthLine);
        // Reports and registries are reset so each case loads its globals afresh through
        // BuildScreen.
        ClearDataProblems();
        ReleaseGlobalObjects();
        DropGlobalRegistries();
        CreateGlobalRegistries();
        GameObjectPtr screen = BuildScreen("garden", { "chair:button" }, c.fifthLine);
        EXPECT_EQ(Names(screen), c.children);
        EXPECT_EQ(!DataProblems().empty(), c.reported);
    }
}

} // namespace
} // namespace bc
