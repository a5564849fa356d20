/*
 * Sends a SubgameObject a mix of messages and checks where each one goes: the score value goes
 * down to its child, the end messages go up to its parent, and the toobj_ message goes to the
 * named child.
 */
#include "kinds/SubgameObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(SubgameObjectTest, ScoresGoDownEndsGoUpTheRestIsPlain)
{
    auto top = std::make_shared<test::RecordingReceiver>();
    auto subgame = std::make_shared<SubgameObject>();
    subgame->Parent(top);
    auto menu = std::make_shared<test::RecordingObject>("menu1", "menu");
    subgame->AddChildObject(menu);

    bool isValid = false;
    for (const char* message : { "scorevalue_3", "subgamewon", "abandoned", "LOST", "toobj_menu1_changestate_x",
             "showobj_menu1" })
        subgame->HandleMessage(message, nullptr, false, isValid);
    // The child gets "changestate_x", with the toobj_menu1_ prefix taken off.
    EXPECT_EQ(menu->messages, (std::vector<std::string> { "scorevalue_3", "changestate_x" }));
    // "abandoned" holds "done"; showobj finds its child and stops there.
    EXPECT_EQ(top->messages, (std::vector<std::string> { "subgamewon", "abandoned", "LOST" }));
}

} // namespace
} // namespace bc
