#include "harness/HeadlessHarness.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <sstream>

// The demo's paint studio played through the headless harness, as a child
// would: a stroke, a stamp, a fill in another colour, undo, leaving and coming
// back, the next run, a picture from the game to colour in, and the reset.
// Points come from the studio's layout in tools/demo/MAP.md.
namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;

// The canvas starts each visit with pure red.
constexpr Pixel kRed = MakePixel(255, 0, 0);
constexpr Pixel kBlue = MakePixel(50, 120, 230);
constexpr Pixel kWhite = MakePixel(255, 255, 255);
const std::string kPainting = "Info/GlobalReferences/Canvas/easel.bmp";

// Into the studio from the start of a game.
const std::string kToStudio = "wait 1500\nclick 400 246\nwait 300\nclick 580 330\nwait 300\n";
// The big round pen, a stroke from (300, 100) to (360, 100); the star stamp at (400, 300).
const std::string kStrokeAndStar = "click 217 558\ndown 300 100\ndrag 320 100\ndrag 340 100\ndrag 360 100\n"
                                   "up 360 100\nclick 532 558\nclick 400 300\n";
// Blue (the fifth colour: one page down), the fill on the paper, then undo.
const std::string kFillBlueAndUndo = "click 50 491\nclick 50 392\nclick 760 128\nclick 600 400\n";

class PaintStudioTest : public testing::Test {
protected:
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }

    // Runs the script on the folder; "dump -" goes to the returned text.
    std::string Run(const std::string& script)
    {
        std::ostringstream out;
        std::ostringstream err;
        HeadlessHarness harness({ .gameDir = m_folder.Root() }, out, err);
        EXPECT_EQ(harness.RunScript(script, "studio"), kHarnessOk) << err.str();
        platform::RefreshGameFolderListings();
        return out.str();
    }

    std::string Shot(const std::string& name) const { return (m_folder.Root() / (name + ".bmp")).string(); }

    platform::Surface Picture(const std::string& file) const
    {
        platform::BitmapResult picture = platform::DecodeBitmap(test::ReadRealFile(file));
        EXPECT_TRUE(picture.Ok()) << file << ": " << picture.error;
        return std::move(picture.surface);
    }

    platform::Surface Painting() const { return Picture((m_folder.Root() / kPainting).string()); }

    static Pixel At(const platform::Surface& picture, int x, int y) { return picture.GetPixel(x, y).value_or(0xDEAD); }

    // The canvas's line of a dump.
    static std::string CanvasLine(const std::string& dump)
    {
        const std::size_t at = dump.find("easel type=canvasobject");
        return at == std::string::npos ? std::string() : dump.substr(at, dump.find('\n', at) - at);
    }

    test::DemoGameFolder m_folder;
};

TEST_F(PaintStudioTest, PaintingIsShownKeptBetweenVisitsAndRunsAndBlankedByTheReset)
{
    // Before each screenshot the pointer (and the cursor picture with it) goes
    // out of the way and a frame is drawn.
    const std::string dump = Run(kToStudio + kStrokeAndStar + kFillBlueAndUndo + "move 150 560\nwait 100\nscreenshot "
        + Shot("filled") + "\nclick 760 212\nmove 150 560\nwait 100\nscreenshot " + Shot("undone") + "\ndump -\n"
        + "click 760 464\nwait 300\nclick 580 330\nwait 300\nmove 150 560\nwait 100\nscreenshot " + Shot("back") + "\nquit\n");
    EXPECT_EQ(CanvasLine(dump),
        "easel type=canvasobject state=default x=0 y=0 w=800 h=600 visible=1 on=1 anim=- frames=- pen=starstamp "
        "colour=50_120_230_0 brush=32x32 fill=1 edit=1 undo=2/2 area=200,5,512,512")
        << dump;

    // On the screen the painting lies at (200, 5). A pen or stamp lands 16 left
    // of and 8 above the pointer: the first dab of the stroke is centred at
    // (300, 108), the star at (400, 308).
    struct Point {
        const char* what;
        int x, y;
    };
    const Point stroke { "the stroke", 300, 108 };
    const Point star { "the star", 400, 308 };
    const Point paper { "the paper", 600, 400 };
    const platform::Surface filled = Picture(Shot("filled"));
    EXPECT_EQ(At(filled, stroke.x, stroke.y), kRed) << stroke.what;
    EXPECT_EQ(At(filled, star.x, star.y), kRed) << star.what;
    EXPECT_EQ(At(filled, paper.x, paper.y), kBlue) << "the fill";
    EXPECT_EQ(At(filled, 50, 45), kBlue) << "the colour display";
    for (const char* shot : { "undone", "back" }) {
        SCOPED_TRACE(shot);
        const platform::Surface picture = Picture(Shot(shot));
        EXPECT_EQ(At(picture, stroke.x, stroke.y), kRed);
        EXPECT_EQ(At(picture, star.x, star.y), kRed);
        EXPECT_EQ(At(picture, paper.x, paper.y), kWhite) << "undo took the fill back";
    }
    EXPECT_EQ(At(Painting(), stroke.x - 200, stroke.y - 5), kRed) << "saved when the studio was left";

    // The next run shows it again.
    Run(kToStudio + "move 150 560\nwait 100\nscreenshot " + Shot("nextrun") + "\nquit\n");
    EXPECT_EQ(At(Picture(Shot("nextrun")), stroke.x, stroke.y), kRed);

    // The reset blanks the painting on show, and leaving afterwards keeps it blank.
    Run(kToStudio + "send resetgame\nmove 150 560\nwait 100\nscreenshot " + Shot("reset") + "\nclick 760 464\nwait 300\nquit\n");
    EXPECT_EQ(At(Picture(Shot("reset")), stroke.x, stroke.y), kWhite);
    EXPECT_EQ(m_folder.Read(kPainting), m_folder.Read("Info/GlobalReferences/Canvas/GlobalCanvas.bmp"));
}

TEST_F(PaintStudioTest, TheFirstStrokeOnThePaperPaintsWithNoToolTaken)
{
    // Straight from the door onto the paper with the hand: pressed at (300, 100)
    // and dragged to (400, 100) in one step, so the dab at (400, 108) is the
    // drag's alone. The canvas paints with its first pen, red and 32 x 32.
    const std::string stroke = "down 300 100\ndrag 400 100\nup 400 100\nmove 150 560\nwait 100\n";
    const std::string dump = Run(kToStudio + stroke + "screenshot " + Shot("first") + "\ndump -\n"
        + "click 760 464\nwait 300\nclick 580 330\nwait 300\n" + "down 300 300\ndrag 400 300\nup 400 300\n"
        + "move 150 560\nwait 100\nscreenshot " + Shot("again") + "\nquit\n");
    EXPECT_NE(dump.find(" cursor=hand "), std::string::npos) << dump;
    EXPECT_NE(CanvasLine(dump).find(" pen=roundpen colour=255_0_0_0 brush=32x32 fill=0 edit=1 undo=1/1 "),
        std::string::npos)
        << CanvasLine(dump);
    const platform::Surface first = Picture(Shot("first"));
    EXPECT_EQ(At(first, 300, 108), kRed) << "where the button went down";
    EXPECT_EQ(At(first, 400, 108), kRed) << "where it was dragged";
    EXPECT_EQ(At(first, 350, 108), kWhite) << "a drag of one step paints at its end only";
    // The canvas is turned off and on again between visits; the next visit paints at once too.
    const platform::Surface again = Picture(Shot("again"));
    EXPECT_EQ(At(again, 300, 308), kRed);
    EXPECT_EQ(At(again, 400, 308), kRed);
}

TEST_F(PaintStudioTest, APictureFromTheGameToColourIn)
{
    // Teddy's page, then the fill (red, as the canvas starts) in Teddy's head.
    const std::string dump = Run(kToStudio + "click 760 296\nclick 760 128\nclick 339 169\nmove 150 560\nwait 100\nscreenshot "
        + Shot("page") + "\ndump -\nquit\n");
    EXPECT_NE(CanvasLine(dump).find(" area=125,5,510,465"), std::string::npos) << CanvasLine(dump);
    const platform::Surface page = Picture(Shot("page"));
    // The 400 x 400 page lies in the middle of the square, at (56, 56), and the
    // painting is shown from (125, 5): the fill's seed (206, 160) is at (331, 165).
    EXPECT_EQ(At(page, 331, 165), kRed) << "the head filled";
    EXPECT_EQ(At(page, 125 + 76, 5 + 256), kWhite) << "the page's paper beyond the head's outline";
    EXPECT_EQ(At(page, 140, 27), MakePixel(0xFF, 0xE3, 0xD0)) << "beside the page the wall shows through";
}

} // namespace
} // namespace bc
