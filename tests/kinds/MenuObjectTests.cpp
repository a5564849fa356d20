/*
 * Checks that a menu object sends ScoreValue messages only to its children of type Scoring and
 * hands other messages to its parent, using recording test objects to capture what each one
 * receives.
 */
#include "kinds/MenuObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(MenuObjectTest, ScoreValuesGoToScoringChildrenAndNoFurther)
{
    auto top = std::make_shared<test::RecordingReceiver>();
    auto menu = std::make_shared<MenuObject>();
    menu->Parent(top);
    auto scoring = std::make_shared<test::RecordingObject>("score", "Scoring");
    auto other = std::make_shared<test::RecordingObject>("label", "button");
    // A menu keeps no child offered to it; its collection is filled here directly.
    menu->AddChildObject(scoring);
    EXPECT_TRUE(menu->Children().Empty());
    menu->Children().Add(scoring, "score");
    menu->Children().Add(other, "label");

    bool isValid = false;
    // ScoreValue_12 reaches only the Scoring child and not the button; cs_next is not a score
    // value, so it goes to the parent top and to no child.
    menu->HandleMessage("ScoreValue_12", nullptr, false, isValid);
    menu->HandleMessage("cs_next", nullptr, false, isValid);
    EXPECT_EQ(scoring->messages, std::vector<std::string> { "ScoreValue_12" });
    EXPECT_TRUE(other->messages.empty());
    EXPECT_EQ(top->messages, std::vector<std::string> { "cs_next" });
}

} // namespace
} // namespace bc
