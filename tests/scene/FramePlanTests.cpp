#include "platform/pictures/Surface.h"
#include "scene/FramePlan.h"

#include <gtest/gtest.h>

// A frame is drawn only when it would differ from the one drawn last.
namespace bc {
namespace {

using platform::Rect;
using platform::Surface;

class FramePlanTest : public testing::Test {
protected:
    // Plans the frame (one keyed copy of the picture to x) and draws it when it
    // differs; true when it was drawn.
    bool Frame(int x)
    {
        auto compose = [&] { FramePlan::Copy(target, Rect { x, 0, x + 4, 4 }, picture, picture.Bounds(), true); };
        plan.BeginPlan();
        compose();
        if (!plan.EndPlan(target))
            return false;
        plan.BeginDraw();
        compose();
        plan.FinishDraw(target);
        return true;
    }

    Surface target { 16, 4 };
    Surface picture { 4, 4 };
    FramePlan plan;
};

TEST_F(FramePlanTest, OnlyFramesThatChangeAreDrawn)
{
    picture.BltColorFill(picture.Bounds(), 0x00FF00);
    EXPECT_TRUE(Frame(0)) << "the first frame is always drawn";
    EXPECT_FALSE(Frame(0));
    EXPECT_EQ(target.GetPixel(0, 0), 0x00FF00u);

    EXPECT_TRUE(Frame(8)) << "an object moved";
    EXPECT_FALSE(Frame(8));

    picture.SetPixel(1, 1, 0xFF0000);
    EXPECT_TRUE(Frame(8)) << "the picture changed";
    EXPECT_EQ(target.GetPixel(9, 1), 0xFF0000u);

    target.BltColorFill(target.Bounds(), 0);
    EXPECT_TRUE(Frame(8)) << "something else drew on the target";

    picture.SetColorKey(0x00FF00);
    EXPECT_TRUE(Frame(8)) << "the picture's key changed";

    picture.MarkLost();
    EXPECT_TRUE(Frame(8)) << "a lost picture is redrawn once restored";
    picture.Restore();
    EXPECT_TRUE(Frame(8));

    plan.BeginPlan();
    FramePlan::MarkChanging();
    EXPECT_TRUE(plan.EndPlan(target)) << "a kind that changes on every draw";
    plan.Forget();
    EXPECT_TRUE(Frame(8));
}

} // namespace
} // namespace bc
