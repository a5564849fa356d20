/*
 * Scroll messages move the first shown tool and lay the menu out again. BuildMenu writes each
 * child as its own object file with one default state, then loads the menu from its file. Places
 * and Shown read back each child's place and the visible tools, in child order.
 */
#include "kinds/ScrollMenu.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

// The scroll menu's layout line, layout and paging, with a back arrow, four
// tools and a forward arrow loaded from game-folder files.
namespace bc {
namespace {

using test::ObjectFixture;

struct Place {
    int x, y;
    bool visible;
    friend bool operator==(const Place&, const Place&) = default;
};

class ScrollMenuTest : public test::SceneTest {
protected:
    std::shared_ptr<ScrollMenu> BuildMenu(const std::string& layoutLine)
    {
        auto write = [&](const std::string& type, const std::string& name) {
            ObjectFixture fixture;
            fixture.type = type;
            fixture.name = name;
            fixture.states = { { "default" } };
            return test::WriteObject(folder, "\\Info\\menu", fixture);
        };
        ObjectFixture menu;
        menu.type = "scrollmenu";
        menu.name = "scrollmenupens";
        menu.states = { { "default" } };
        menu.dataLine5 = layoutLine;
        menu.children = { write("button", "back"), write("tool", "pen1"), write("tool", "pen2"), write("tool", "pen3"),
            write("tool", "pen4"), write("button", "forward") };
        auto built = std::dynamic_pointer_cast<ScrollMenu>(test::Build(test::WriteObject(folder, "\\Info\\menu", menu)));
        EXPECT_NE(built, nullptr);
        return built;
    }

    static std::vector<Place> Places(GameObject& menu)
    {
        std::vector<Place> places;
        for (const GameObjectPtr& child : menu.Children().Snapshot())
            places.push_back({ child->xpos(), child->ypos(), child->Visible() });
        return places;
    }

    // The names of the tools shown.
    static std::string Shown(GameObject& menu)
    {
        std::string shown;
        for (const GameObjectPtr& child : menu.Children().Snapshot())
            if (child->ObjectType() == "tool" && child->Visible())
                shown += child->ObjectName() + " ";
        return shown;
    }

    void Send(GameObject& to, const std::string& message)
    {
        bool isValid = false;
        to.HandleMessage(message, nullptr, false, isValid);
    }
};

TEST_F(ScrollMenuTest, HorizontalLayoutOfTheWorkedExample)
{
    auto menu = BuildMenu("startx_100 starty_520 Horizontal_ON numitems_3");
    EXPECT_EQ(menu->OriginX(), 100);
    EXPECT_EQ(menu->OriginY(), 520);
    EXPECT_TRUE(menu->Horizontal());
    menu->TurnOn();
    // The back arrow sits at the origin and tools follow from 100 + 96 = 196, every 85. pen4, past
    // the page of three, stays hidden at 0,0, and the forward arrow is 99 past the last shown
    // tool, 366 + 99 = 465.
    EXPECT_EQ(Places(*menu), (std::vector<Place> { { 100, 520, true }, { 196, 520, true }, { 281, 520, true },
                                 { 366, 520, true }, { 0, 0, false }, { 465, 520, true } }));
}

TEST_F(ScrollMenuTest, VerticalLayoutExchangesTheAxes)
{
    auto menu = BuildMenu("startx_10 starty_20 horizontal_off NumItems_2");
    menu->TurnOn();
    // Vertical keeps x and steps y the same way: 116, 201, then the forward arrow at 300.
    EXPECT_EQ(Places(*menu), (std::vector<Place> { { 10, 20, true }, { 10, 116, true }, { 10, 201, true },
                                 { 0, 0, false }, { 0, 0, false }, { 10, 20 + 170 + 25 + 85, true } }));
}

TEST_F(ScrollMenuTest, PageSizeDefaultsToThreeAtTheFirstTurnOn)
{
    auto menu = BuildMenu("startx_100");
    // Without numitems the page size stays 0 until TurnOn sets 3.
    EXPECT_EQ(menu->PageSize(), 0);
    menu->TurnOn();
    EXPECT_EQ(menu->PageSize(), 3);
    EXPECT_EQ(Shown(*menu), "pen1 pen2 pen3 ");
}

TEST_F(ScrollMenuTest, PagingCountsTheArrowsToo)
{
    auto menu = BuildMenu("horizontal_on");
    menu->TurnOn();
    // Each step sends one forward message; the first shown index goes up by one until 4, where no
    // tool is left in view, and then stays there.
    const std::pair<int, const char*> steps[] = {
        { 1, "pen2 pen3 pen4 " }, { 2, "pen3 pen4 " }, { 3, "pen4 " }, { 4, "" }, { 4, "" },
    };
    for (const auto& [firstShown, shown] : steps) {
        Send(*menu, "toolscrollforward");
        EXPECT_EQ(menu->FirstShown(), firstShown);
        EXPECT_EQ(Shown(*menu), shown);
    }
    menu->TurnOff();
    // The first shown index survives turning off and on, and the verb matches in any case.
    menu->TurnOn();
    EXPECT_EQ(menu->FirstShown(), 4);
    Send(*menu, "SCROLLBACKWARD");
    EXPECT_EQ(menu->FirstShown(), 3);
}

TEST_F(ScrollMenuTest, BackwardAtTheStartStaysAndLaysOutAgain)
{
    auto menu = BuildMenu("horizontal_on");
    menu->TurnOn();
    GameObject& pen4 = **menu->Children().Find("pen4");
    // pen4 is made visible by hand so that the backward message's layout is seen to hide it again.
    pen4.Visible(true);
    Send(*menu, "scrollbackward");
    EXPECT_EQ(menu->FirstShown(), 0);
    EXPECT_FALSE(pen4.Visible());
}

TEST_F(ScrollMenuTest, OtherMessagesGoToThePlainObject)
{
    auto menu = BuildMenu("");
    // hideobj is not a scroll verb, so the ordinary object handling hides the child.
    Send(*menu, "hideobj_pen1");
    EXPECT_FALSE((*menu->Children().Find("pen1"))->Visible());
}

TEST_F(ScrollMenuTest, BadLayoutWordsAreReportedAndIgnored)
{
    auto menu = BuildMenu("startx_left starty NumItems_2");
    EXPECT_EQ(menu->OriginX(), 0);
    EXPECT_EQ(menu->PageSize(), 2);
    EXPECT_TRUE(Reported("\\Info\\menu\\scrollmenupens_data.txt:5: number expected"));
}

} // namespace
} // namespace bc
