/*
 * Checks the pie menu's layout. Setting its y position puts each child on a circle of radius 75,
 * spaced evenly by angle from angle zero, while setting x leaves the children where they are.
 * PieWith builds a menu with the given count of named children, and Positions reads their offsets
 * in child order.
 */
#include "kinds/PieMenuObject.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

std::shared_ptr<PieMenuObject> PieWith(int children)
{
    auto pie = std::make_shared<PieMenuObject>();
    for (int i = 0; i < children; ++i) {
        auto child = std::make_shared<GameObject>();
        child->ObjectName("slice" + std::to_string(i));
        pie->AddChildObject(child);
    }
    return pie;
}

std::vector<std::pair<int, int>> Positions(GameObject& pie)
{
    std::vector<std::pair<int, int>> positions;
    for (const GameObjectPtr& child : pie.Children().Snapshot())
        positions.emplace_back(child->xpos(), child->ypos());
    return positions;
}

using Positions_t = std::vector<std::pair<int, int>>;

TEST(PieMenuObjectTest, ChildrenGoOnACircleWhenTheMenuMovesUpOrDown)
{
    auto four = PieWith(4);
    four->ypos(200);
    EXPECT_EQ(four->ypos(), 200);
    // Four children step 90 degrees: 75,0 then 0,75 then -75,0 then 0,-75.
    EXPECT_EQ(Positions(*four), (Positions_t { { 75, 0 }, { 0, 75 }, { -75, 0 }, { 0, -75 } }));

    // 3.14 for pi puts the second and third children off the symmetric places.
    auto three = PieWith(3);
    three->ypos(10);
    EXPECT_EQ(Positions(*three), (Positions_t { { 75, 0 }, { -37, 65 }, { -38, -65 } }));
}

TEST(PieMenuObjectTest, MovingSidewaysPlacesNothing)
{
    auto pie = PieWith(2);
    pie->xpos(300);
    EXPECT_EQ(Positions(*pie), (Positions_t { { 0, 0 }, { 0, 0 } }));
    auto empty = PieWith(0);
    empty->ypos(5);
    EXPECT_EQ(empty->ypos(), 5);
}

} // namespace
} // namespace bc
