/*
 * Checks how the point system reads addpoints, removepoints and addclass messages, whose words
 * after the verb are class and number pairs, and that any other message goes to the parent. Points
 * renders the counters as "name=points " in list order, so each expectation also fixes the order
 * in which classes were first seen.
 */
#include "kinds/PointSystemObject.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

std::string Points(const PointSystemObject& points)
{
    std::string text;
    for (const auto& entry : points.PointItems())
        text += entry.item.m_strPointClassName + "=" + std::to_string(entry.item.m_nPoints) + " ";
    return text;
}

class PointSystemObjectTest : public test::SceneTest {
protected:
    void Send(const std::string& message)
    {
        bool isValid = false;
        points->HandleMessage(message, nullptr, false, isValid);
    }
    std::shared_ptr<PointSystemObject> points = std::make_shared<PointSystemObject>();
};

TEST_F(PointSystemObjectTest, CountersChangeByMessage)
{
    struct Case {
        const char* message;
        const char* after;
    };
    // Cases run in order on one object, so each expected string is the state left by every earlier
    // message; class names come out lowercased, and removing from an unknown class creates it with
    // a negative count.
    const Case cases[] = {
        { "addpoints_gold_5_silver_2", "gold=5 silver=2 " },
        { "REMOVEPOINTS_Gold_3", "gold=2 silver=2 " },
        { "removepoints_bronze_4", "gold=2 silver=2 bronze=-4 " },
        { "addpoints_gold", "gold=2 silver=2 bronze=-4 " }, // no number: nothing
        { "addpoints_silver_1_gold", "gold=2 silver=3 bronze=-4 " }, // the incomplete pair is ignored
        { "addclass_copper", "gold=2 silver=3 bronze=-4 copper=0 " },
        { "addclass_GOLD", "gold=2 silver=3 bronze=-4 copper=0 " }, // an existing class keeps its points
        { "addpoints_copper_ten_copper_1", "gold=2 silver=3 bronze=-4 copper=1 " },
        { "addpoints_gold_32767", "gold=32767 silver=3 bronze=-4 copper=1 " },
        { "addpointsx_gold_1", "gold=32767 silver=3 bronze=-4 copper=1 " }, // verbs are whole words
    };
    for (const Case& c : cases) {
        Send(c.message);
        EXPECT_EQ(Points(*points), c.after) << c.message;
    }
    EXPECT_TRUE(Reported("'ten' is not a number"));
}

TEST_F(PointSystemObjectTest, OtherMessagesArePassedOn)
{
    auto top = std::make_shared<test::RecordingReceiver>();
    // The recording parent receives, verbatim, every message the point system does not handle.
    points->Parent(top);
    Send("cs_next");
    Send("addpointsx_gold_1");
    EXPECT_EQ(top->messages, (std::vector<std::string> { "cs_next", "addpointsx_gold_1" }));
}

} // namespace
} // namespace bc
