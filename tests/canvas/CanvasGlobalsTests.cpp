/*
 * Tests the loaders that fill g_aPenTable from the pen and stamp lists and g_aUndoBuffers from the
 * global canvas picture, along with SetGlobalCanvas and the copytocanvas message. Each test writes
 * its own lists and bitmaps into the fixture folder. Pens are loaded first and stamps are
 * appended, so the table's order follows the two lists. Problems are checked through the data
 * report and the shown message boxes.
 */
#include "canvas/CanvasGlobals.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "shell/GameGlobals.h"
#include "support/CanvasTestGame.h"

#include <gtest/gtest.h>

// The pen and stamp lists, the undo snapshots and the global canvas.
namespace bc {
namespace {

using test::CanvasTest;

class PenTableTest : public CanvasTest {
protected:
    void WriteList(const std::string& file, const std::vector<std::string>& lines)
    {
        // Both lists and their bitmaps live under Info\GlobalReferences\Buttons.
        test::WriteLines(folder, "\\Info\\GlobalReferences\\Buttons\\" + file, lines);
    }
    void WriteBitmap(const std::string& path)
    {
        // Every test bitmap is 3 by 2 and black.
        test::WritePicture(folder, "\\Info\\GlobalReferences\\Buttons\\" + path, 3, 2, test::kBlack);
    }
};

TEST_F(PenTableTest, KindsComeFromTheFieldCountAndTheEraserFromItsName)
{
    for (const char* bitmap : { "Pens/red.bmp", "Pens/star.bmp", "Pens/eraser.bmp", "Stamps/fish.bmp", "Stamps/line.bmp" })
        WriteBitmap(bitmap);
    // A line with three or more fields is a pen and one with two fields is a stamp, whichever list
    // it is in. Extra spaces between fields don't count, and a fourth field is ignored.
    WriteList("Pens/PenData.txt", { "red red.bmp pen", "star  star.bmp", "Eraser eraser.bmp pen extra" });
    WriteList("Stamps/StampData.txt", { "fish fish.bmp", "line line.bmp pen" });
    LoadPenTable();
    LoadStampTable();

    struct Row {
        const char* name;
        bool stamp;
        bool eraser;
    };
    const Row expected[] = {
        { "red", false, false }, { "star", true, false }, { "Eraser", false, true }, { "fish", true, false },
        { "line", false, false },
    };
    // Pens come first and stamps after, each in file order.
    ASSERT_EQ(g_aPenTable.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        const PenTexture& pen = *g_aPenTable[i];
        EXPECT_EQ(pen.m_strName, expected[i].name);
        EXPECT_EQ(pen.m_bIsStamp, expected[i].stamp);
        EXPECT_EQ(pen.m_bIsEraser, expected[i].eraser);
        EXPECT_EQ(pen.m_nWidth, 3);
        EXPECT_EQ(pen.m_nHeight, 2);
        ASSERT_NE(pen.m_ptrPenTextureDD, nullptr);
        // Each texture keys out the transparent grey.
        EXPECT_EQ(pen.m_ptrPenTextureDD->ColorKey(), kTransparentGrey);
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PenTableTest, BadLinesAreReportedAndSkipped)
{
    WriteBitmap("Pens/good.bmp");
    folder.Write("Info/GlobalReferences/Buttons/Pens/broken.bmp", "BM not a picture");
    // The empty second line still counts for numbering, and broken.bmp exists but isn't a picture.
    WriteList("Pens/PenData.txt", { "lonely", "", "missing nothere.bmp pen", "broken broken.bmp pen", "good good.bmp pen" });
    LoadPenTable();
    ASSERT_EQ(g_aPenTable.size(), 1u);
    EXPECT_EQ(g_aPenTable[0]->m_strName, "good");
    const std::string list = "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt";
    EXPECT_TRUE(Reported(list + ":1: a pen needs a name and a bitmap file"));
    EXPECT_TRUE(Reported(list + ":2: a pen needs a name and a bitmap file"));
    EXPECT_TRUE(Reported(list + ":3: file \\Info\\GlobalReferences\\Buttons\\Pens\\nothere.bmp not found"));
    EXPECT_TRUE(Reported(list + ":4: file \\Info\\GlobalReferences\\Buttons\\Pens\\broken.bmp cannot be read"));
}

TEST_F(PenTableTest, AGameWithoutPaintingNeedsNoneOfTheFiles)
{
    // With no canvas picture the snapshots fall back to 512 wide. With no lists the table stays
    // empty, and nothing is reported or shown.
    CreateUndoBuffers();
    LoadUndoBuffers();
    LoadPenTable();
    LoadStampTable();
    EXPECT_TRUE(g_aPenTable.empty());
    EXPECT_EQ(g_aUndoBuffers.size(), 5u);
    EXPECT_EQ(g_aUndoBuffers[0]->m_ptrPenTextureDD->Width(), 512);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
}

TEST_F(PenTableTest, FindPenTakesTheLastOfTheNameInAnyCase)
{
    for (const char* bitmap : { "Pens/a.bmp", "Stamps/b.bmp" })
        WriteBitmap(bitmap);
    WriteList("Pens/PenData.txt", { "twin a.bmp pen" });
    WriteList("Stamps/StampData.txt", { "TWIN b.bmp" });
    LoadPenTable();
    LoadStampTable();
    ASSERT_EQ(g_aPenTable.size(), 2u);
    // The match ignores case, and the later of two matches wins: the stamp TWIN, appended after
    // the pen twin.
    EXPECT_EQ(FindPen("Twin"), g_aPenTable[1]);
    EXPECT_EQ(FindPen("nobody"), nullptr);
}

TEST_F(PenTableTest, FiveUndoSnapshotsOfTheBlankCanvasSize)
{
    // A 64 by 32 canvas picture sets the size of every snapshot.
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Canvas\\globalcanvas.bmp", 64, 32, test::kWhite);
    CreateUndoBuffers();
    LoadUndoBuffers();
    ASSERT_EQ(g_aUndoBuffers.size(), 5u);
    for (const auto& snapshot : g_aUndoBuffers) {
        EXPECT_TRUE(snapshot->m_strName.empty());
        ASSERT_NE(snapshot->m_ptrPenTextureDD, nullptr);
        EXPECT_EQ(snapshot->m_ptrPenTextureDD->Width(), 64);
        EXPECT_EQ(snapshot->m_nHeight, 32);
    }
    // Each its own surface.
    EXPECT_NE(g_aUndoBuffers[0]->m_ptrPenTextureDD, g_aUndoBuffers[1]->m_ptrPenTextureDD);

    folder.Write("Info/GlobalReferences/Canvas/globalcanvas.bmp", "damaged");
    LoadUndoBuffers();
    EXPECT_EQ(g_aUndoBuffers[4]->m_ptrPenTextureDD->Width(), 512);
    EXPECT_TRUE(Reported("globalcanvas.bmp:0: cannot be read as a picture"));
}

TEST_F(PenTableTest, CopyToCanvasReachesTheGlobalCanvasOnlyWhenItIsACanvas)
{
    WritePens();
    std::shared_ptr<CanvasObject> canvas = BuildCanvas("GlobalCanvas");
    // An object with a 4 x 2 picture, red with a grey middle column.
    platform::Surface picture(4, 2);
    picture.BltColorFill(picture.Bounds(), platform::MakePixel(255, 0, 0));
    picture.BltColorFill(platform::Rect { 1, 0, 2, 2 }, kTransparentGrey);
    folder.Write("Info/pic.bmp", platform::EncodeBitmap24(picture));
    test::ObjectFixture fixture;
    fixture.name = "teddy";
    fixture.picture = "\\Info\\pic.bmp";
    fixture.frames = { { "f", 0, 0, 4, 2, {} } };
    fixture.animations = { { "show", { "f" } } };
    fixture.states = { { "default", "show" } };
    GameObjectPtr teddy = test::Build(test::WriteObject(folder, "\\Info\\teddy", fixture));
    ASSERT_NE(teddy, nullptr);
    teddy->Visible(false); // hidden pictures are copied as well
    teddy->TurnOn();

    bool isValid = false;
    teddy->HandleMessage("copytocanvas", nullptr, false, isValid);
    EXPECT_EQ(At(*canvas, 0, 0), test::kWhite) << "no global canvas yet";

    SetGlobalCanvas(canvas);
    teddy->HandleMessage("copytocanvas", nullptr, false, isValid);
    // Centred: ((512 - 4) / 2, (512 - 2) / 2); the rest of the square is cleared to grey.
    EXPECT_EQ(At(*canvas, 254, 255), platform::MakePixel(255, 0, 0));
    EXPECT_EQ(At(*canvas, 255, 255), kTransparentGrey);
    EXPECT_EQ(At(*canvas, 257, 256), platform::MakePixel(255, 0, 0));
    EXPECT_EQ(At(*canvas, 0, 0), kTransparentGrey);

    // A non-canvas object is kept as the global canvas, and the copy that follows doesn't replace
    // it.
    SetGlobalCanvas(teddy);
    teddy->HandleMessage("copytocanvas", nullptr, false, isValid);
    EXPECT_EQ(g_ptrGlobalCanvas, teddy);
}

} // namespace
} // namespace bc
