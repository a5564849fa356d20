/*
 * Builds a door object from a 40 x 30 picture and checks how pointer positions map onto it: the
 * hit test on each drawing path, the region named under the pointer, and the action that
 * UpdateGameObject records as LastAction. SetUp writes the picture before any test runs. WriteDoor
 * writes a descriptor whose one frame carries the regions, and BuildDoorOn builds that door and
 * turns it on at (100, 50) unless given other preferences. A recorded action takes the region's
 * name as a prefix when the pointer is on a region, takes "not" as a suffix on a miss, and stays
 * bare otherwise.
 */
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/GameObject.h"
#include "shell/GameGlobals.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

// Hit tests, regions and the pointer update, on a door of 40 x 30 pixels whose
// top-right corner (x 20-39, y 0-9) is transparent grey.
namespace bc {
namespace {

using test::ObjectFixture;

// Region records of five strings each: a name, then x1, y1, x2, y2 in frame pixels with both ends
// inside, so the knob spans x 30-39 and y 10-20.
const std::vector<std::string> kDoorRegions {
    "panel", "0", "0", "20", "29",   //
    "overlap", "10", "0", "25", "29", // overlaps the panel; later in the file, so it wins
    "knob", "30", "10", "39", "20",   //
};

class RegionsTest : public test::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The whole picture is filled opaque red first. The grey fill then covers x 20-39 and y
        // 0-9, because the Rect's right and bottom edges lie outside the area it fills.
        platform::Surface picture(40, 30);
        picture.BltColorFill(picture.Bounds(), platform::MakePixel(200, 0, 0));
        picture.BltColorFill(platform::Rect { 20, 0, 40, 10 }, kTransparentGrey);
        // The descriptor names this file as \Info\door.bmp, so the picture must exist before any
        // door is built.
        folder.Write("Info/door.bmp", platform::EncodeBitmap24(picture));
    }

    // A door; the pointer tests read its last action.
    std::string WriteDoor(const std::string& name, const std::string& preferences,
        std::vector<std::string> regions = kDoorRegions)
    {
        ObjectFixture fixture;
        fixture.name = name;
        fixture.picture = "\\Info\\door.bmp";
        // One frame taken from texture point (0, 0) at the full 40 x 30, carrying the regions. The
        // "shut" animation shows this frame, and the default state runs that animation.
        fixture.frames = { { "closed", 0, 0, 40, 30, std::move(regions) } };
        fixture.animations = { { "shut", { "closed" } } };
        fixture.states = { { "default", "shut" } };
        fixture.preferences = preferences;
        // Returns the descriptor path, which test::Build reads.
        return test::WriteObject(folder, "\\Info\\" + name, fixture);
    }

    GameObjectPtr BuildDoorOn(const std::string& preferences = "xpos_100 ypos_50")
    {
        GameObjectPtr door = test::Build(WriteDoor("door", preferences));
        door->TurnOn();
        return door;
    }
};

TEST_F(RegionsTest, RegionFileRecordsAndBadRecords)
{
    GameObject object;
    // Two complete records of five lines give two regions; Y2 is the fifth line of the second
    // record.
    test::WriteLines(folder, "\\Info\\r1.txt", { "a", "1", "2", "3", "4", "b", "5", "6", "7", "8" });
    std::vector<Region> regions = object.LoadRegionFile(folder.Full("\\Info\\r1.txt"));
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[1].Name, "b");
    EXPECT_EQ(regions[1].Y2, 8);

    // A file whose first line is "nothing" gives no regions at all.
    test::WriteLines(folder, "\\Info\\none.txt", { "nothing", "1", "2", "3", "4" });
    EXPECT_TRUE(object.LoadRegionFile(folder.Full("\\Info\\none.txt")).empty());

    test::WriteLines(folder, "\\Info\\short.txt", { "a", "1", "2", "3", "4", "b", "5", "6" });
    EXPECT_EQ(object.LoadRegionFile(folder.Full("\\Info\\short.txt")).size(), 1u);
    EXPECT_TRUE(Reported("\\Info\\short.txt:6: region 'b' is cut short"));

    test::WriteLines(folder, "\\Info\\bad.txt", { "a", "1", "two", "3", "4", "b", "5", "6", "7", "8" });
    regions = object.LoadRegionFile(folder.Full("\\Info\\bad.txt"));
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0].Name, "b");
    EXPECT_TRUE(Reported("\\Info\\bad.txt:3:"));
}

TEST_F(RegionsTest, HitTestOnTheAcceleratedPathCountsTheWholeFrame)
{
    // On this path the test uses only the frame rectangle and hits when 0 < dx < 40: dx 0 and dx
    // 40 miss, and dx 39 hits.
    GameObjectPtr door = BuildDoorOn();
    EXPECT_TRUE(door->AreWeOnTheObject(105, 55));
    EXPECT_TRUE(door->AreWeOnTheObject(130, 55)); // transparent, but no pixels are kept
    EXPECT_FALSE(door->AreWeOnTheObject(100, 55)); // frame edges are outside
    EXPECT_FALSE(door->AreWeOnTheObject(140, 55)); // dx = width passes the first test only
    EXPECT_FALSE(door->AreWeOnTheObject(99, 55));
    EXPECT_TRUE(door->AreWeOnTheObject(139, -1)); // y -1 tests the horizontal extent alone
    EXPECT_FALSE(door->AreWeOnTheObject(140, -1));
}

TEST_F(RegionsTest, HitTestOnThePlainWindowPathIsExactToThePixel)
{
    // With g_bDirectDraw off the picture is kept in memory, so the hit test reads the pixel under
    // the pointer.
    g_bDirectDraw = false;
    GameObjectPtr door = BuildDoorOn();
    ASSERT_NE(door->PictureHandle(), nullptr);
    EXPECT_TRUE(door->AreWeOnTheObject(105, 55));
    // (130, 55) is frame point (30, 5), which lies inside the transparent grey corner.
    EXPECT_FALSE(door->AreWeOnTheObject(130, 55));
    door->UpdateGameObject(130, 55, "handmouseclick");
    EXPECT_EQ(door->LastAction(), "handmouseclicknot");
    // (130, 65) is frame point (30, 15): it is opaque and inside the knob, whose name prefixes the
    // action.
    door->UpdateGameObject(130, 65, "handmouseclick");
    EXPECT_EQ(door->LastAction(), "knobhandmouseclick");
}

TEST_F(RegionsTest, ObjectWithoutPictureIsNeverHit)
{
    ObjectFixture fixture;
    fixture.name = "wall";
    // A state with no animation gives the wall no frame and no picture.
    fixture.states = { { "default" } };
    GameObjectPtr wall = test::Build(test::WriteObject(folder, "\\Info\\wall", fixture));
    wall->TurnOn();
    EXPECT_FALSE(wall->AreWeOnTheObject(10, 10));
    wall->UpdateGameObject(10, 10, "handmouseclick");
    // Even an update at a point counts as a miss.
    EXPECT_EQ(wall->LastAction(), "handmouseclicknot");
    EXPECT_EQ(wall->FindRegionAt(10, 10), "");
}

TEST_F(RegionsTest, RegionUnderThePointer)
{
    GameObjectPtr door = BuildDoorOn();
    struct Case {
        int x, y;
        const char* region;
    };
    const Case cases[] = {
        { 105, 55, "panel" },
        { 115, 55, "overlap" }, // in both: the later region wins
        { 135, 65, "knob" },
        { 139, 70, "knob" },    // region and frame edges are inside
        { 120, 50, "overlap" }, // x 20 is the panel's edge too, but overlap comes later
    };
    // Each FindRegionAt also stores its answer as CurrentRegion. For example, (115, 55) is frame
    // point (15, 5), which lies in both panel (x 0-20) and overlap (x 10-25); overlap wins because
    // it is listed later.
    for (const Case& c : cases) {
        EXPECT_EQ(door->FindRegionAt(c.x, c.y), c.region) << c.x << "," << c.y;
        EXPECT_EQ(door->CurrentRegion(), c.region);
    }
    // Off every region but still on the door: the last region is remembered.
    EXPECT_EQ(door->FindRegionAt(130, 75), "");
    // Frame point (30, 25) is below the knob and to the right of overlap. "overlap" is the answer
    // kept from (120, 50), the last case in the table.
    EXPECT_EQ(door->CurrentRegion(), "overlap");
    // Off every frame: forgotten.
    EXPECT_EQ(door->FindRegionAt(300, 300), "");
    // (300, 300) is off the frame, so the stored region is cleared.
    EXPECT_EQ(door->CurrentRegion(), "");
}

TEST_F(RegionsTest, FrameWithoutRegionsGivesTheBareAction)
{
    GameObjectPtr plain = test::Build(WriteDoor("plain", "", {}));
    plain->TurnOn();
    EXPECT_EQ(plain->FindRegionAt(5, 5), "");
    plain->UpdateGameObject(5, 5, "handmouseover");
    // The pointer is on the object but on no region, so the action is recorded bare.
    EXPECT_EQ(plain->LastAction(), "handmouseover");
}

TEST_F(RegionsTest, PeekChangesNothing)
{
    GameObjectPtr door = BuildDoorOn();
    // Stores "panel" first, so the final check shows that the peeks left it alone.
    door->FindRegionAt(105, 55);
    // A peek composes the action that an update would record; here the point is frame point (35,
    // 15), inside the knob.
    EXPECT_EQ(door->PeekCurrentState(135, 65, "handmouseclick"), "knobhandmouseclick");
    // Off the door a peek returns "nothing" rather than the "not" form.
    EXPECT_EQ(door->PeekCurrentState(10, 10, "handmouseclick"), "nothing");
    EXPECT_EQ(door->CurrentRegion(), "panel");
}

TEST_F(RegionsTest, PointerUpdateReachesVisibleChildrenInTheirOwnCoordinates)
{
    const std::string door = WriteDoor("door", "");
    // The hall stands at x 100 and holds the door at x 10 inside it.
    GameObjectPtr hall
        = test::Build(test::WriteObject(folder, "\\Info\\hall", test::ScreenFixture("hall", { door + " xpos_10" }, "xpos_100")));
    hall->TurnOn();
    // Children are counted from 1.
    GameObject& child = *hall->Children().Item(1);
    ASSERT_EQ(child.xpos(), 10);

    hall->UpdateGameObject(145, 65, "handmouseclick"); // the child sees (45, 65)... outside its 40 x 30
    // The hall itself also records a miss for this point.
    EXPECT_EQ(hall->LastAction(), "handmouseclicknot");
    EXPECT_EQ(child.LastAction(), "handmouseclicknot");
    hall->UpdateGameObject(145, 25, "handmouseclick"); // (45, 25): frame-local (35, 25)
    EXPECT_EQ(child.LastAction(), "handmouseclick");
    hall->UpdateGameObject(141, 15, "handmouseclick"); // (41, 15): frame-local (31, 15)
    EXPECT_EQ(child.LastAction(), "knobhandmouseclick");

    // Hidden children are not visited.
    child.Visible(false);
    // The hidden child keeps its earlier action, so this update did not reach it.
    hall->UpdateGameObject(10, 10, "handmouseover");
    EXPECT_EQ(child.LastAction(), "knobhandmouseclick");
}

TEST_F(RegionsTest, ForcedActions)
{
    const std::string door = WriteDoor("door", "");
    GameObjectPtr hall = test::Build(test::WriteObject(folder, "\\Info\\hall", test::ScreenFixture("hall", { door })));
    hall->TurnOn();
    GameObject& child = *hall->Children().Item(1);

    // (-1, -1) forces the action: both the hall and its child record it bare, with no hit test.
    hall->UpdateGameObject(-1, -1, "wave");
    EXPECT_EQ(hall->LastAction(), "wave");
    EXPECT_EQ(child.LastAction(), "wave");

    // An invisible object sees "not"; its visible children still get the pair,
    // forced again only while the container stands at (0, 0).
    hall->Visible(false);
    hall->UpdateGameObject(-1, -1, "nod");
    EXPECT_EQ(hall->LastAction(), "nodnot");
    EXPECT_EQ(child.LastAction(), "nod");
    // Once the hall stands off (0, 0), the child is no longer forced and records a miss.
    hall->xpos(5);
    hall->UpdateGameObject(-1, -1, "bow");
    EXPECT_EQ(child.LastAction(), "bownot");
}

} // namespace
} // namespace bc
