/*
 * Tests CanvasObject through the messages and pointer actions the painting screen sends it. The
 * painting is read back with At and CanvasSurface, and the canvas's outgoing messages with Sent,
 * which each read drains. Most tests start from OnCanvas: a 512 by 512 painting in one colour,
 * with its area at (200, 5), turned on, and with the turn-on messages already drained. Grey is the
 * transparent key, so the grey parts of a pen are not painted and an unpainted grey painting takes
 * no flood fill. TurnOff saves the painting to its bitmap file, and
 * CanvasObject::ReloadAllPaintings reloads every canvas from its file.
 */
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasObject.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/GlobalRegistries.h"
#include "shell/GameGlobals.h"
#include "support/CanvasTestGame.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <optional>

// The canvas as the painting screen drives it: its messages, the pointer,
// pens, the flood fill, undo, copies onto it, drawing and saving.
namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;
using test::kBlack;
using test::kWhite;

constexpr Pixel kRed = MakePixel(255, 0, 0);
constexpr Pixel kGrey = kTransparentGrey;
// The file a canvas named painting loads and saves.
const std::string kCanvasFile = "Info/GlobalReferences/Canvas/painting.bmp";

class CanvasObjectTest : public test::CanvasTest {
protected:
    void SetUp() override
    {
        CanvasTest::SetUp();
        WritePens();
    }

    std::shared_ptr<CanvasObject> OnCanvas(Pixel colour = kWhite)
    {
        std::shared_ptr<CanvasObject> canvas = BuildCanvas("painting", 512, 512, colour);
        canvas->TurnOn();
        // Drains what turning on sent, so a test sees only its own messages.
        Sent();
        return canvas;
    }

    void Pointer(CanvasObject& canvas, int x, int y, const std::string& action) { canvas.UpdateGameObject(x, y, action); }

    static bool SamePainting(const CanvasObject& canvas, const platform::Surface& other)
    {
        // Compares row by row; the other surface must be at least as large as the painting.
        const platform::Surface& painting = *canvas.CanvasSurface();
        for (int y = 0; y < painting.Height(); ++y)
            if (!std::equal(painting.Row(y).begin(), painting.Row(y).end(), other.Row(y).begin()))
                return false;
        return true;
    }

    platform::Surface SavedPainting(const std::string& file = kCanvasFile)
    {
        // A failed decode fails the test, but the result's surface is still returned.
        platform::BitmapResult saved = platform::DecodeBitmap(folder.Read(file));
        EXPECT_TRUE(saved.Ok()) << saved.error;
        return std::move(saved.surface);
    }
};

TEST_F(CanvasObjectTest, TurnOnTakesRedTellsTheMenusAndPlacesTheBorder)
{
    // A global object named border, which turning on the canvas switches on, hides and places
    // beside the area.
    auto border = std::make_shared<GameObject>();
    border->ObjectName("border");
    g_cGlobalObjects->Add(border, "border");
    std::shared_ptr<CanvasObject> canvas = BuildCanvas();
    // Before TurnOn the current pen is the first one in the table.
    EXPECT_EQ(canvas->CurrentPen(), g_aPenTable.front());
    // Edit mode and flood fill are set before TurnOn to see which of them survive it.
    Send(*canvas, "EditOn");
    Send(*canvas, "floodfill_on");
    Sent();

    canvas->TurnOn();
    // Turning on sends red to the stamp menu, the pen menu and the colour display.
    EXPECT_EQ(Sent(), (std::vector<std::string> { "toobj_scrollmenustamps_totype_tool_changebitmapcolor_255_0_0",
                          "toobj_scrollmenupens_totype_tool_changebitmapcolor_255_0_0",
                          "mtp toobj_scrollmenucolors_toobj_colordisplay_fillcolor_255_0_0_0" }));
    // Flood-fill mode and the pen survive a turn-on; edit mode does not.
    EXPECT_EQ(canvas->DumpFields(), " pen=dotpen colour=255_0_0_0 brush=32x32 fill=1 edit=0 undo=0/0 area=200,5,512,512");
    // The pen took the colour; its grey corner stays.
    EXPECT_EQ(*g_aPenTable[0]->m_ptrPenTextureDD->GetPixel(1, 0), kRed);
    EXPECT_EQ(*g_aPenTable[0]->m_ptrPenTextureDD->GetPixel(0, 0), kGrey);

    EXPECT_TRUE(border->ObjectOn());
    EXPECT_FALSE(border->Visible());
    // The border sits two columns left of the area's x of 200.
    EXPECT_EQ(std::make_pair(border->xpos(), border->ypos()), std::make_pair(std::int16_t { 198 }, std::int16_t { 5 }));
    Send(*canvas, "showborder");
    EXPECT_TRUE(border->Visible());
    Send(*canvas, "hideborder");
    EXPECT_FALSE(border->Visible());
    Send(*canvas, "pastefromcanvas");
    // After the paste moves the area to x 125, the border follows to 123.
    EXPECT_EQ(std::make_pair(border->xpos(), border->ypos()), std::make_pair(std::int16_t { 123 }, std::int16_t { 5 }));
}

TEST_F(CanvasObjectTest, MessagesInTheirOrder)
{
    struct Row {
        std::vector<std::string> messages;
        // What the canvas sends for the last message, and pieces of its fields after it.
        std::vector<std::string> sent;
        std::vector<std::string> fields;
    };
    const std::string red = "_255_0_0";
    // Among the rows: a channel of 300 or too few numbers leaves red in place; pen names match in
    // any case; an unknown pen keeps dotpen but resets the brush; a non-numeric height gives back
    // 32.
    const Row rows[] = {
        { { "changecolor_0_128_255_0" },
            { "toobj_scrollmenustamps_totype_tool_changebitmapcolor_0_128_255",
                "toobj_scrollmenupens_totype_tool_changebitmapcolor_0_128_255", "paintcursor_0_128_255" },
            { "pen=dotpen", "colour=0_128_255_0", "brush=32x32", "fill=0", "edit=0" } },
        { { "changecolor_0_128_255_0", "updatecursor" }, { "paintcursor_0_128_255" }, { "colour=0_128_255_0" } },
        { { "initcolor_1_2_3_4" },
            { "toobj_scrollmenustamps_totype_tool_changebitmapcolor_1_2_3",
                "toobj_scrollmenupens_totype_tool_changebitmapcolor_1_2_3" },
            { "colour=1_2_3_4" } },
        { { "changecolor_1_2_300_0" }, {}, { "colour=255_0_0_0" } },
        { { "changecolor_1_2" }, {}, { "colour=255_0_0_0" } },
        { { "cpswidth_16", "changepen_DOTPEN" }, { "cursor_DOTPENSmall", "paintcursor" + red }, { "pen=dotpen", "brush=16x32", "fill=0", "edit=1" } },
        { { "changepen_starstamp" }, { "cursor_starstampMed", "paintcursor" + red }, { "pen=starstamp" } },
        { { "cpswidth_20", "changepen_dotpen" }, { "cursor_dotpen", "paintcursor" + red }, { "brush=20x32" } },
        { { "changepen_eraser" }, {}, { "pen=eraser", "brush=32x32", "fill=0", "edit=1" } },
        { { "changepen_nobody" }, {}, { "pen=dotpen", "brush=32x32", "fill=0", "edit=1" } },
        { { "changepen_bigpen", "cpswidth_16" }, { "cursor_bigpenSmall", "paintcursor" + red }, { "pen=bigpen", "brush=16x32" } },
        { { "cpsheight_8" }, {}, { "brush=32x8" } },
        { { "cpsheight_tall" }, {}, { "brush=32x32" } },
        { { "floodfill_on" }, { "cursor_floodfillsmall", "paintcursor" + red }, { "fill=1", "edit=1" } },
        { { "floodfill_on", "cpswidth_16" }, {}, { "brush=16x32", "fill=1" } },
        { { "floodfill_on", "floodfill_off" }, {}, { "fill=0", "edit=1" } },
        { { "EditOn" }, {}, { "edit=1" } },
        { { "editon", "EDITOFF" }, {}, { "edit=0" } },
        { { "undo" }, {}, { "edit=1", "undo=0/0" } },
        { { "pastefromcanvas" }, { "totype_invention_getcoords" }, { "area=125,5,510,465" } },
        // Contains-tests, in the order of the table: "floodfill" comes before "changepen".
        { { "changepen_floodfillpen" }, {}, { "pen=dotpen", "brush=32x32", "fill=0", "edit=1" } },
        { { "hideobj_somebody" }, { "hideobj_somebody" }, { "edit=0" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.messages.back());
        // Each row gets a fresh canvas, and Sent is drained before each message, so only the last
        // message's output is compared.
        std::shared_ptr<CanvasObject> canvas = OnCanvas();
        for (const std::string& message : row.messages) {
            Sent();
            Send(*canvas, message);
        }
        EXPECT_EQ(Sent(), row.sent);
        for (const std::string& field : row.fields)
            EXPECT_NE(canvas->DumpFields().find(" " + field), std::string::npos) << field << " in" << canvas->DumpFields();
    }
}

TEST_F(CanvasObjectTest, PensTakeTheColourButTheEraserNever)
{
    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    const platform::Surface& eraser = *FindPen("eraser")->m_ptrPenTextureDD;
    Send(*canvas, "changepen_eraser");
    Send(*canvas, "changecolor_0_0_255_0");
    // The eraser keeps its white whatever colour is chosen.
    EXPECT_EQ(*eraser.GetPixel(1, 1), kWhite);
    Send(*canvas, "changepen_starstamp");
    EXPECT_EQ(*FindPen("starstamp")->m_ptrPenTextureDD->GetPixel(1, 1), MakePixel(0, 0, 255));
    // The other pens keep the colour they last had until they are taken.
    EXPECT_EQ(*FindPen("dotpen")->m_ptrPenTextureDD->GetPixel(1, 1), kRed);
}

TEST_F(CanvasObjectTest, APenInTheKeyGreyPaintsNothingAndTheNextColourGivesItsShapeBack)
{
    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    Send(*canvas, "changepen_dotpen");
    // The colour here is the key grey, so the recoloured pen is fully transparent and DrawFill
    // changes nothing.
    Send(*canvas, "changecolor_200_200_200_0");
    const platform::Surface before = canvas->CanvasSurface()->Copy();
    canvas->DrawFill(10, 10);
    EXPECT_TRUE(SamePainting(*canvas, before));
    // A stamp taken while the grey is chosen is blank too, and comes back as well.
    Send(*canvas, "changepen_starstamp");
    canvas->DrawFill(30, 30);
    EXPECT_TRUE(SamePainting(*canvas, before));

    // A real colour gives both pens their shape back, including the stamp taken while grey was
    // chosen.
    Send(*canvas, "changecolor_0_0_255_0");
    canvas->DrawFill(30, 30);
    EXPECT_EQ(At(*canvas, 31, 31), MakePixel(0, 0, 255));
    Send(*canvas, "changepen_dotpen");
    canvas->DrawFill(10, 10);
    // The 4 x 4 pen stretched to 32 x 32: each of its pixels covers 8 x 8.
    for (const auto& [x, y] : { std::pair { 18, 10 }, std::pair { 10, 18 }, std::pair { 41, 41 } })
        EXPECT_EQ(At(*canvas, x, y), MakePixel(0, 0, 255)) << x << ", " << y;
    EXPECT_EQ(At(*canvas, 17, 17), kWhite) << "the pen's grey corner stays transparent";
}

TEST_F(CanvasObjectTest, ClicksPaintInsideTheStrictBoundsOnly)
{
    // Pen "dotpen" at brush 32 x 32 on the canvas at (200, 5): a click at (x, y)
    // puts the pen's top-left at (x - 216, y - 13) of the painting, and its
    // second column (painting column + 8) is red.
    struct Row {
        int x, y;
        bool accepted; // a snapshot is taken
        bool painted;
    };
    const Row rows[] = {
        { 300, 100, true, true },
        { 695, 100, true, true },   // the pen ends at column 511
        { 696, 100, false, false }, // the right-most 16 columns take no clicks
        { 300, 493, true, true },   // the pen ends at row 511
        { 300, 500, true, false },  // taken, but the pen would reach past row 511
        { 300, 501, false, false }, // the bottom-most 16 rows take no clicks
        { 200, 100, false, false }, // on the left edge
        { 201, 100, true, false },  // taken; the pen would start left of the painting
        { 300, 5, false, false },
        { 300, 13, true, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        std::shared_ptr<CanvasObject> canvas = OnCanvas();
        Pointer(*canvas, row.x, row.y, "handmouseclick");
        // Outside edit mode a click takes no snapshot.
        EXPECT_EQ(canvas->UndoLevels(), 0) << "edit mode is off";
        Send(*canvas, "EditOn");
        const platform::Surface before = canvas->CanvasSurface()->Copy();
        Pointer(*canvas, row.x, row.y, "handmouseclick");
        EXPECT_EQ(canvas->UndoLevels(), row.accepted ? 1 : 0);
        if (row.painted) {
            EXPECT_EQ(At(*canvas, row.x - 216 + 8, row.y - 13), kRed);
            EXPECT_EQ(At(*canvas, row.x - 216, row.y - 13), kWhite) << "the pen's grey corner is transparent";
        } else {
            EXPECT_TRUE(SamePainting(*canvas, before));
        }
    }
}

TEST_F(CanvasObjectTest, DrawFillRoundsHalvesToEvenAndRefusesWhatSticksOut)
{
    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    Send(*canvas, "changepen_bigpen");
    Send(*canvas, "cpswidth_1");
    // A 1 by 1 brush makes each DrawFill paint a single pixel.
    Send(*canvas, "cpsheight_1");
    struct Row {
        float x, y;
        std::optional<std::pair<int, int>> pixel;
    };
    // Halves go to the even neighbour, so 0.5 gives 0 and 1.5 gives 2. 511.5 rounds to 512 and
    // -0.6 to -1, both off the painting, and 1e12 is refused too.
    const Row rows[] = {
        { 0.5f, 10.0f, std::pair { 0, 10 } }, { 1.5f, 10.0f, std::pair { 2, 10 } }, { 3.49f, 11.5f, std::pair { 3, 12 } },
        { 511.0f, 511.0f, std::pair { 511, 511 } }, { 511.5f, 0.0f, std::nullopt }, { -0.6f, 0.0f, std::nullopt },
        { 1e12f, 0.0f, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << ", " << row.y);
        const platform::Surface before = canvas->CanvasSurface()->Copy();
        canvas->DrawFill(row.x, row.y);
        if (row.pixel) {
            EXPECT_EQ(At(*canvas, row.pixel->first, row.pixel->second), kRed);
        } else {
            EXPECT_TRUE(SamePainting(*canvas, before));
        }
    }
}

TEST_F(CanvasObjectTest, StampsNeverByDraggingTheEraserCentredOnAClickAtThePenOffsetOnADrag)
{
    {
        std::shared_ptr<CanvasObject> canvas = OnCanvas();
        Send(*canvas, "changepen_starstamp");
        // A stamp ignores drags. Only the click puts it at (84, 87), that is (300 - 216, 100 -
        // 13).
        Pointer(*canvas, 300, 100, "handmousedrag");
        EXPECT_EQ(At(*canvas, 84, 87), kWhite);
        Pointer(*canvas, 300, 100, "handmouseclick");
        EXPECT_EQ(At(*canvas, 84, 87), kRed);
    }
    {
        // A pen paints by dragging, and drags take no snapshot.
        std::shared_ptr<CanvasObject> canvas = OnCanvas();
        Send(*canvas, "changepen_dotpen");
        Pointer(*canvas, 300, 100, "handmousedrag");
        // The pen's second column, at 84 + 8, is red, and the drag leaves no snapshot.
        EXPECT_EQ(At(*canvas, 92, 87), kRed);
        EXPECT_EQ(canvas->UndoLevels(), 0);
    }
    for (const char* action : { "handmouseclick", "handmousedrag" }) {
        SCOPED_TRACE(action);
        std::shared_ptr<CanvasObject> canvas = OnCanvas(kBlack);
        Send(*canvas, "changepen_eraser");
        Pointer(*canvas, 300, 100, action);
        // A click centres the eraser on the pointer (- 16, - 16); a drag puts it at (- 16, - 8).
        const int top = std::string(action) == "handmouseclick" ? 79 : 87;
        // The eraser covers 32 by 32 from (84, top). The checks look at two opposite corners and
        // at the pixels just outside on the left, above and below.
        EXPECT_EQ(At(*canvas, 84, top), kWhite);
        EXPECT_EQ(At(*canvas, 115, top + 31), kWhite);
        EXPECT_EQ(At(*canvas, 83, top), kBlack);
        EXPECT_EQ(At(*canvas, 84, top - 1), kBlack);
        EXPECT_EQ(At(*canvas, 84, top + 32), kBlack);
    }
}

TEST_F(CanvasObjectTest, TheEraserCopiesItsPictureOpaquely)
{
    // A grey eraser picture: it is copied as is, so grey reaches the black painting instead of
    // being keyed out.
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Buttons\\Pens\\eraser.bmp", 4, 4, kGrey);
    LoadPenTable();
    std::shared_ptr<CanvasObject> canvas = OnCanvas(kBlack);
    Send(*canvas, "changepen_eraser");
    canvas->DrawFill(10, 10);
    EXPECT_EQ(At(*canvas, 10, 10), kGrey);
}

TEST_F(CanvasObjectTest, SixClicksAndSixUndos)
{
    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    Send(*canvas, "changepen_dotpen");
    std::vector<platform::Surface> before;
    for (int click = 0; click < 6; ++click) {
        // Keeps the painting as it was before each click, to compare the undos against.
        before.push_back(canvas->CanvasSurface()->Copy());
        Pointer(*canvas, 240 + 40 * click, 100, "handmouseclick");
    }
    // Six clicks keep only five snapshots, so the first click can't be undone.
    EXPECT_EQ(canvas->UndoLevels(), 5);
    EXPECT_EQ(canvas->UndoSlot(), 1);
    // Each undo goes back one click, down to the state before the second click.
    for (int undo = 1; undo <= 5; ++undo) {
        Send(*canvas, "undo");
        EXPECT_TRUE(SamePainting(*canvas, before[static_cast<std::size_t>(6 - undo)])) << "undo " << undo;
    }
    EXPECT_EQ(canvas->DumpFields().find("undo=0/1") != std::string::npos, true) << canvas->DumpFields();
    // An undo with no levels left changes nothing.
    Send(*canvas, "undo");
    EXPECT_TRUE(SamePainting(*canvas, before[1]));
    EXPECT_EQ(canvas->UndoLevels(), 0);
    EXPECT_EQ(canvas->UndoSlot(), 1);
}

TEST_F(CanvasObjectTest, ClicksFloodFillFromTheDropOfTheCursor)
{
    {
        // A painting with a black frame line at column 100: the fill from the
        // left part stops there and reaches the edges of the painting.
        std::shared_ptr<CanvasObject> canvas = OnCanvas();
        canvas->CanvasSurface()->BltColorFill(platform::Rect { 100, 0, 101, 512 }, kBlack);
        Send(*canvas, "changecolor_0_0_255_0");
        Send(*canvas, "floodfill_on");
        Pointer(*canvas, 250, 100, "handmouseclick"); // seed (42, 91)
        EXPECT_EQ(At(*canvas, 0, 0), MakePixel(0, 0, 255));
        EXPECT_EQ(At(*canvas, 99, 511), MakePixel(0, 0, 255));
        EXPECT_EQ(At(*canvas, 100, 50), kBlack);
        EXPECT_EQ(At(*canvas, 101, 50), kWhite);
        // The fill click takes one snapshot.
        EXPECT_EQ(canvas->UndoLevels(), 1);
        // Undo brings the white back.
        Send(*canvas, "undo");
        EXPECT_EQ(At(*canvas, 0, 0), kWhite);
    }
    struct Row {
        const char* what;
        Pixel painting;
        int x, y;
    };
    const Row rows[] = {
        { "the unpainted grey", kGrey, 300, 100 },
        { "a seed left of the painting", kWhite, 205, 100 },
        { "a seed above the painting", kWhite, 300, 8 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::shared_ptr<CanvasObject> canvas = OnCanvas(row.painting);
        Send(*canvas, "floodfill_on");
        const platform::Surface before = canvas->CanvasSurface()->Copy();
        Pointer(*canvas, row.x, row.y, "handmouseclick");
        EXPECT_TRUE(SamePainting(*canvas, before));
        EXPECT_EQ(canvas->UndoLevels(), 1) << "the click still takes a snapshot";
        // No drag paints in flood-fill mode.
        Pointer(*canvas, row.x, row.y, "handmousedrag");
        EXPECT_TRUE(SamePainting(*canvas, before));
    }
}

TEST_F(CanvasObjectTest, PasteFromTheGlobalCanvasAndBackgroundPictures)
{
    std::shared_ptr<CanvasObject> global = BuildCanvas("GlobalCanvas", 512, 512, kGrey);
    // The global canvas holds a red rectangle on grey.
    global->CanvasSurface()->BltColorFill(platform::Rect { 10, 20, 30, 40 }, kRed);
    SetGlobalCanvas(global);
    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    Send(*canvas, "pastefromcanvas");
    EXPECT_EQ(At(*canvas, 10, 20), kRed);
    EXPECT_EQ(At(*canvas, 0, 0), kGrey) << "the rest is cleared";
    // The paste moves the area to x 125 and shows 510 by 465 of the painting.
    EXPECT_EQ(canvas->Area(), (platform::Rect { 125, 5, 635, 470 }));

    // A background: the rectangle of the canvas's size, the picture's grey transparent.
    auto picture = std::make_shared<PictureReference>();
    // A 600 by 600 picture, keyed out in grey, with a black top row.
    picture->m_ptrPictureDD = std::make_shared<platform::Surface>(600, 600);
    picture->m_ptrPictureDD->BltColorFill(picture->m_ptrPictureDD->Bounds(), kGrey);
    picture->m_ptrPictureDD->BltColorFill(platform::Rect { 0, 0, 600, 1 }, kBlack);
    picture->m_ptrPictureDD->SetColorKey(kGrey);
    g_cGlobalPictures->Add(picture, "lines");
    Send(*canvas, "background_lines");
    EXPECT_EQ(At(*canvas, 509, 0), kBlack);
    EXPECT_EQ(At(*canvas, 510, 0), kGrey) << "only the 510 columns shown";
    EXPECT_EQ(At(*canvas, 10, 20), kRed);
    Send(*canvas, "background_nothere");
    // An unknown background name is reported.
    EXPECT_TRUE(Reported("names no global picture"));
}

TEST_F(CanvasObjectTest, TestItemsArePlacedDraggedAndTakenAway)
{
    test::ObjectFixture orange;
    orange.name = "orangepaint";
    test::WritePicture(folder, "\\Info\\Introscreen\\orange.bmp", 10, 10, MakePixel(255, 128, 0));
    orange.picture = "\\Info\\Introscreen\\orange.bmp";
    orange.frames = { { "f", 0, 0, 10, 10, {} } };
    orange.animations = { { "show", { "f" } } };
    orange.states = { { "default", "show" } };
    // The object is written to the Introscreen folder, where item creation looks for it.
    test::WriteObject(folder, "\\Info\\Introscreen", orange);

    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    // Only the name TEST makes an item, in any case; "paint" makes none.
    Send(*canvas, "createobject_paint");
    EXPECT_TRUE(canvas->Items().empty());
    Send(*canvas, "CreateObject_TEST");
    ASSERT_EQ(canvas->Items().size(), 1u);
    const GameObjectPtr item = canvas->Items().front();
    EXPECT_EQ(canvas->ItemBeingPlaced(), item);
    EXPECT_TRUE(item->ObjectOn());
    EXPECT_TRUE(item->Visible());
    // A new item is placed somewhere within 0..300 on each axis.
    EXPECT_TRUE(item->xpos() >= 0 && item->xpos() <= 300 && item->ypos() >= 0 && item->ypos() <= 300);

    Send(*canvas, "changepen_starstamp"); // a stamp: the drag paints nothing but moves nothing either
    Pointer(*canvas, 300, 100, "handmousedrag");
    Send(*canvas, "changepen_dotpen");
    Pointer(*canvas, 300, 100, "handmousedrag");
    // A pen drag moves the item being placed to (84, 87).
    EXPECT_EQ(std::make_pair(item->xpos(), item->ypos()), std::make_pair(std::int16_t { 84 }, std::int16_t { 87 }));
    const platform::Surface before = canvas->CanvasSurface()->Copy();
    // A click on the item while it is placed: it is put down, nothing painted, and taken away.
    Pointer(*canvas, 290, 97, "handmouseclick");
    EXPECT_TRUE(SamePainting(*canvas, before));
    EXPECT_EQ(canvas->ItemBeingPlaced(), nullptr);
    EXPECT_TRUE(canvas->Items().empty());
    EXPECT_FALSE(item->ObjectOn());
    EXPECT_FALSE(item->Visible());
}

TEST_F(CanvasObjectTest, DrawnAtItsPlaceWithItsGreyTransparent)
{
    std::shared_ptr<CanvasObject> canvas = OnCanvas(kGrey);
    canvas->CanvasSurface()->BltColorFill(platform::Rect { 0, 0, 2, 2 }, kRed);
    platform::Surface screen(800, 600);
    screen.BltColorFill(screen.Bounds(), kBlack);
    // The painting is drawn at the area's (200, 5) whatever offsets are passed. Its grey is keyed
    // out, so the black screen shows beside the 2 by 2 red.
    canvas->RefreshDirectXDD(screen, 30, 40);
    EXPECT_EQ(*screen.GetPixel(200, 5), kRed) << "the offsets are not applied";
    EXPECT_EQ(*screen.GetPixel(202, 5), kBlack);
    // Refresh draws at the same place.
    canvas->Refresh(screen, 0, 0);
    EXPECT_EQ(*screen.GetPixel(201, 6), kRed);
}

TEST_F(CanvasObjectTest, PaintingStaysThirtyTwoBitInTheSixteenBitDepth)
{
    // Colours that five or six bits a channel cannot hold, and the display's
    // key for that depth: the canvas, its pens and snapshots keep every bit.
    g_nColorDepth = 16;
    g_nTransparentColour = 52825;
    const Pixel odd = MakePixel(13, 7, 250);
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Buttons\\Pens\\big.bmp", 1, 1, odd);
    LoadPenTable();
    std::shared_ptr<CanvasObject> canvas = OnCanvas(odd);
    EXPECT_EQ(At(*canvas, 0, 0), odd);
    EXPECT_EQ(canvas->CanvasSurface()->ColorKey(), kGrey);
    EXPECT_EQ(g_aPenTable.front()->m_ptrPenTextureDD->ColorKey(), kGrey);
    EXPECT_EQ(g_aUndoBuffers.front()->m_ptrPenTextureDD->ColorKey(), kGrey);
    Send(*canvas, "changepen_bigpen");
    Send(*canvas, "changecolor_1_2_3_0");
    canvas->DrawFill(10, 10);
    EXPECT_EQ(At(*canvas, 10, 10), MakePixel(1, 2, 3));
    Send(*canvas, "floodfill_on");
    Pointer(*canvas, 300, 100, "handmouseclick");
    EXPECT_EQ(At(*canvas, 0, 0), MakePixel(1, 2, 3));
    Send(*canvas, "undo");
    EXPECT_EQ(At(*canvas, 0, 0), odd);
}

TEST_F(CanvasObjectTest, TurningOffSavesTheWholeSquare)
{
    // A 100 by 50 painting file; TurnOff saves a full 512 square, grey beyond that.
    std::shared_ptr<CanvasObject> canvas = BuildCanvas("painting", 100, 50, kWhite);
    canvas->TurnOn();
    Send(*canvas, "changepen_dotpen");
    canvas->DrawFill(0, 0);
    Send(*canvas, "pastefromcanvas"); // no global canvas: only the shown part changes
    canvas->TurnOff();
    const platform::Surface saved = SavedPainting();
    EXPECT_EQ(saved.Width(), 512);
    EXPECT_EQ(saved.Height(), 512);
    EXPECT_EQ(*saved.GetPixel(8, 0), kRed);
    EXPECT_EQ(*saved.GetPixel(99, 49), kWhite);
    EXPECT_EQ(*saved.GetPixel(100, 0), kGrey) << "beyond the picture that was loaded";

    // The next load shows what was saved.
    std::shared_ptr<CanvasObject> again = BuildCanvas("painting", 0);
    EXPECT_EQ(At(*again, 8, 0), kRed);
}

TEST_F(CanvasObjectTest, BesideAGameFolderThatCannotBeWrittenThePaintingIsKeptInThePlayersFolder)
{
    std::shared_ptr<CanvasObject> canvas = BuildCanvas("painting", 100, 50, kWhite);
    test::TempPlayerFolder player(folder);
    // The game folder must match this snapshot after TurnOff, so nothing was written to it.
    const std::string before = test::FolderSnapshot(folder.Root());
    canvas->TurnOn();
    Send(*canvas, "changepen_dotpen");
    canvas->DrawFill(0, 0);
    canvas->TurnOff();
    EXPECT_EQ(test::FolderSnapshot(folder.Root()), before) << "the game folder was written";
    platform::BitmapResult saved = platform::DecodeBitmap(player.Read(kCanvasFile));
    ASSERT_TRUE(saved.Ok()) << saved.error;
    EXPECT_EQ(*saved.surface.GetPixel(8, 0), kRed);

    // The next load shows the player's painting, not the game's.
    std::shared_ptr<CanvasObject> again = BuildCanvas("painting", 0);
    EXPECT_EQ(At(*again, 8, 0), kRed);
}

TEST_F(CanvasObjectTest, PaintingsThatAreNeverSaved)
{
    struct Row {
        const char* name;
        const char* fileBytes; // null: no file
        bool messageBox;
    };
    const Row rows[] = {
        { "damaged", "BM not a picture", true },
        { "GlobalCanvas", "", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ClearShownMessageBoxes();
        // The global canvas's file name is in lower case.
        const std::string name = row.name == std::string("GlobalCanvas") ? "globalcanvas" : row.name;
        const std::string file = "Info/GlobalReferences/Canvas/" + name + ".bmp";
        if (row.fileBytes && *row.fileBytes)
            folder.Write(file, row.fileBytes);
        // GlobalCanvas gets a fresh 512 file; "damaged" keeps its bad bytes, because size 0 writes
        // nothing.
        std::shared_ptr<CanvasObject> canvas = BuildCanvas(row.name, row.fileBytes && !*row.fileBytes ? 512 : 0);
        const std::string before = folder.Read(file);
        EXPECT_EQ(platform::ShownMessageBoxes().size(), row.messageBox ? 1u : 0u);
        if (row.messageBox) {
            EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "Could not load LoadDDSurface");
            // The game goes on with the blank picture.
            EXPECT_EQ(At(*canvas, 0, 0), kWhite);
        }
        canvas->TurnOn();
        Send(*canvas, "changepen_dotpen");
        canvas->DrawFill(0, 0);
        canvas->TurnOff();
        // Neither painting is written back on TurnOff.
        EXPECT_EQ(folder.Read(file), before);
    }
    // A name that would lead out of the canvas folder names no file at all.
    std::shared_ptr<CanvasObject> canvas = BuildCanvas("escape");
    const std::string descriptor = "\\Info\\paint\\escape.txt";
    std::string text = folder.Read("Info/paint/escape.txt");
    // Renames the painting in the descriptor so it climbs out of the canvas folder; building again
    // leaves PaintingPath empty and shows one box.
    text.replace(text.find("escape"), 6, "..\\..\\..\\userdata");
    folder.Write("Info/paint/escape.txt", text);
    platform::ClearShownMessageBoxes();
    canvas = std::dynamic_pointer_cast<CanvasObject>(test::Build(descriptor, parent));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->PaintingPath(), "");
    EXPECT_EQ(platform::ShownMessageBoxes().size(), 1u);
    canvas->TurnOn();
    canvas->TurnOff();
    // "<missing>" is what folder.Read gives for a file that doesn't exist.
    EXPECT_EQ(folder.Read("userdata.bmp"), "<missing>");
}

TEST_F(CanvasObjectTest, APaintingWithoutAFileIsSavedWhenTurnedOffAndShownNextTime)
{
    const std::string file = "Info/GlobalReferences/Canvas/fresh.bmp";
    platform::ClearShownMessageBoxes();
    std::shared_ptr<CanvasObject> canvas = BuildCanvas("fresh", 0);
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "Could not load LoadDDSurface");
    EXPECT_EQ(At(*canvas, 0, 0), kWhite) << "the blank picture";
    canvas->TurnOn();
    Send(*canvas, "changepen_dotpen");
    canvas->DrawFill(0, 0);
    // Nothing is written before TurnOff.
    EXPECT_EQ(folder.Read(file), "<missing>");
    canvas->TurnOff();
    const platform::Surface saved = SavedPainting(file);
    EXPECT_EQ(*saved.GetPixel(8, 0), kRed);
    EXPECT_EQ(*saved.GetPixel(100, 100), kWhite);

    // The next visit shows it, and the visit after that saves over it as over any painting.
    platform::ClearShownMessageBoxes();
    std::shared_ptr<CanvasObject> again = BuildCanvas("fresh", 0);
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
    EXPECT_EQ(At(*again, 8, 0), kRed);
    again->TurnOn();
    Send(*again, "changecolor_0_0_255_0");
    Send(*again, "changepen_dotpen");
    again->DrawFill(100, 100);
    again->TurnOff();
    EXPECT_EQ(*SavedPainting(file).GetPixel(108, 100), MakePixel(0, 0, 255));

    // The game's reset finds no file to blank for a painting not saved yet: the canvas blanks it itself.
    std::shared_ptr<CanvasObject> other = BuildCanvas("other", 0);
    other->TurnOn();
    Send(*other, "changepen_dotpen");
    other->DrawFill(0, 0);
    // The reload blanks the unsaved painting to white, and TurnOff then saves that blank.
    CanvasObject::ReloadAllPaintings();
    EXPECT_EQ(At(*other, 8, 0), kWhite);
    other->TurnOff();
    EXPECT_EQ(*SavedPainting("Info/GlobalReferences/Canvas/other.bmp").GetPixel(8, 0), kWhite);
}

TEST_F(CanvasObjectTest, AfterTheResetEveryCanvasShowsItsBlankedFile)
{
    std::shared_ptr<CanvasObject> global = BuildCanvas("GlobalCanvas", 512, 512, kWhite);
    global->CanvasSurface()->BltColorFill(platform::Rect { 0, 0, 1, 1 }, kRed);
    std::shared_ptr<CanvasObject> canvas = OnCanvas();
    Send(*canvas, "changepen_dotpen");
    Pointer(*canvas, 300, 100, "handmouseclick");
    // What the reset does to the files: the blank copied over the painting.
    test::WritePicture(folder, "\\Info\\GlobalReferences\\Canvas\\painting.bmp", 512, 512, kBlack);
    CanvasObject::ReloadAllPaintings();
    EXPECT_EQ(At(*canvas, 92, 87), kBlack);
    // The reload also drops the undo snapshots.
    EXPECT_EQ(canvas->UndoLevels(), 0);
    EXPECT_EQ(At(*global, 0, 0), kRed) << "the global canvas is its own blank";
    canvas->TurnOff();
    // TurnOff saves the reloaded black, not the click made before the reset.
    EXPECT_EQ(*SavedPainting().GetPixel(92, 87), kBlack);
}

} // namespace
} // namespace bc
