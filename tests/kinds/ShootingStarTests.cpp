/*
 * Checks that a shootingStar moves only through Refresh and not through RefreshDirectXDD, and that
 * its x position stops at 32767 instead of wrapping.
 */
#include "kinds/ShootingStar.h"
#include "platform/pictures/Surface.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(ShootingStarTest, MovesOnlyWhenDrawnOnThePlainWindowPath)
{
    platform::Surface backBuffer(800, 600);
    shootingStar star;
    star.xpos(100);
    for (int i = 0; i < 3; ++i)
        star.RefreshDirectXDD(backBuffer, 0, 0);
    EXPECT_EQ(star.xpos(), 100);
    for (int i = 0; i < 3; ++i)
        star.Refresh(backBuffer, 0, 0);
    // Three calls took it from 100 to 160, so each Refresh adds 20.
    EXPECT_EQ(star.xpos(), 160);
}

TEST(ShootingStarTest, StopsAtTheFarEndInsteadOfWrapping)
{
    platform::Surface backBuffer(8, 8);
    shootingStar star;
    star.xpos(32760);
    star.Refresh(backBuffer, 0, 0);
    star.Refresh(backBuffer, 0, 0);
    EXPECT_EQ(star.xpos(), 32767);
}

} // namespace
} // namespace bc
