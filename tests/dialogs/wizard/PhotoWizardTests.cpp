#include "dialogs/wizard/frmPartitionPicture.h"

#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/wizard/WizardStage.h"
#include "harness/HeadlessHarness.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/OpenFileDialog.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "support/GameFolderFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bc {
namespace {

using platform::MakePixel;
using platform::Pixel;
using platform::Surface;

constexpr Pixel kGrey = MakePixel(200, 200, 200);
constexpr Pixel kWhite = MakePixel(255, 255, 255);
constexpr Pixel kFaceColour = MakePixel(250, 180, 120);

// A game with the wizard's files: the suit (white) where the wizard reads it,
// and no button pictures (plain buttons). No role model: the prompt alone.
class WizardGameFolder : public test::EmptyGameFolder {
public:
    WizardGameFolder()
    {
        Surface suit(64, 96);
        suit.BltColorFill(suit.Bounds(), kWhite);
        Write("Info/GlobalReferences/images/person/doctorsuit.bmp", platform::EncodeBitmap24(suit));
    }

    // A photo outside the game folder: blue, with a square "face" at 40..80, 20..60.
    std::string Photo(int width, int height, const char* name = "photo.bmp") const
    {
        Surface photo(width, height);
        photo.BltColorFill(photo.Bounds(), MakePixel(20, 40, 160));
        photo.BltColorFill(platform::Rect { 40, 20, 80, 60 }, kFaceColour);
        const std::filesystem::path path = Root().parent_path() / (Root().filename().string() + "-" + name);
        std::ofstream(path, std::ios::binary) << platform::EncodeBitmap24(photo);
        m_photos.push_back(path);
        return path.string();
    }
    ~WizardGameFolder()
    {
        for (const auto& path : m_photos)
            std::filesystem::remove(path);
    }

    Surface Picture(const char* relative) const
    {
        return platform::DecodeBitmap(Read(relative)).surface;
    }

private:
    mutable std::vector<std::filesystem::path> m_photos;
};

class PhotoWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        SetDataReportQuiet(true);
        platform::SetMessageBoxQuiet(true);
        platform::ClearShownMessageBoxes();
        platform::ClearOpenFileAnswers();
    }
    void TearDown() override
    {
        platform::ClearOpenFileAnswers();
        platform::SetMessageBoxQuiet(false);
        SetDataReportQuiet(false);
        ClearDataProblems();
        ResetGameGlobals();
    }

    int Run(const std::string& script)
    {
        out.str("");
        err.str("");
        HeadlessHarness harness({ .gameDir = folder.Root(), .launch = true }, out, err);
        return harness.RunScript(script, "t");
    }
    // The control's line in the dump that begins at the n-th "dialogs " line (from 0).
    std::string Line(int dump, const std::string& control) const
    {
        const std::string text = out.str();
        std::size_t at = 0;
        for (int i = 0; i <= dump; ++i) {
            at = text.find("dialogs ", i ? at + 1 : 0);
            if (at == std::string::npos)
                return "<no dump>";
        }
        const std::size_t end = text.find("dialogs ", at + 1);
        const std::size_t found = text.find("\n" + control + " ", at);
        if (found == std::string::npos || found > end)
            return "<none>";
        return text.substr(found + 1, text.find('\n', found + 1) - found - 1);
    }
    std::string Heading(int dump) const
    {
        std::size_t at = 0;
        const std::string text = out.str();
        for (int i = 0; i <= dump; ++i)
            at = text.find("dialogs ", i ? at + 1 : 0);
        return at == std::string::npos ? "<no dump>" : text.substr(at, text.find(' ', at + 8) - at);
    }

    WizardGameFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(PhotoWizardTest, AParentPutsAFaceOnTheSuitAndThePhotoCursorIsOn)
{
    const std::string photo = folder.Photo(120, 90);
    const int status = Run("press Picture1(3)\n"      // the prompt's photo wizard
                           "dump -\n"                  // 0: Stage 1, no preview yet
                           "choose " + photo + "\n"
                           "press Picture1(5)\n"
                           "dump -\n"                  // 1: the preview
                           "press Picture1(3)\n"
                           "press picPhoto 40 20\npress picPhoto 80 20\npress picPhoto 80 60\npress picPhoto 40 60\n"
                           "dump -\n"                  // 2: Stage 2 with four lines
                           "press Picture1(3)\n"
                           "press Picture1(15)\npress Picture1(15)\npress Picture1(15)\npress Picture1(5)\n"
                           "dump -\n"                  // 3: Stage 3
                           "press Picture1(3)\n"
                           "dump -\n"                  // 4: Stage 4
                           "press Picture1(1)\n"
                           "dump -\n"                  // 5: back at the prompt
                           "press Picture1(1)\npress optEasy\npress Picture1(1)\n"
                           "quit\n");
    EXPECT_EQ(status, kHarnessOk) << err.str();
    EXPECT_EQ(Heading(0), "dialogs front=frmSelectPicture");
    EXPECT_EQ(Line(0, "picPreview"), "picPreview kind=picture x=40 y=96 w=160 h=120 visible=0");
    EXPECT_EQ(Line(1, "picPreview"), "picPreview kind=picture x=40 y=96 w=160 h=120 visible=1");
    EXPECT_EQ(Heading(2), "dialogs front=frmPartitionPicture");
    EXPECT_EQ(Line(2, "picPhoto"), "picPhoto kind=picture x=0 y=128 w=120 h=90 visible=1");
    EXPECT_EQ(Line(2, "HScroll1"), "HScroll1 kind=bar x=4 y=499 w=615 h=17 visible=1 value=0 max=0 enabled=0");
    // The second line runs from the second point back to the first, in window pixels.
    EXPECT_EQ(Line(2, "PolygonLine(2)"), "PolygonLine(2) kind=shape x=40 y=148 w=41 h=1 visible=1");
    EXPECT_NE(Line(2, "PolygonLine(4)"), "<none>");
    EXPECT_EQ(Heading(3), "dialogs front=frmEditDoctorCursor");
    EXPECT_EQ(Heading(4), "dialogs front=frmDone");
    EXPECT_EQ(Heading(5), "dialogs front=TollyvanePrompt");

    // The face: the square of the photo, all of it inside the outline.
    const Surface face = folder.Picture("Info/GlobalReferences/images/person/face.bmp");
    ASSERT_EQ(face.Width(), 32);
    ASSERT_EQ(face.Height(), 32);
    EXPECT_EQ(*face.GetPixel(16, 16), kFaceColour);
    // The cursor's picture: 62 x 126, the face moved right three and up one.
    const Surface doctor = folder.Picture("Info/GlobalReferences/images/person/doctor.bmp");
    ASSERT_EQ(doctor.Width(), 62);
    ASSERT_EQ(doctor.Height(), 126);
    EXPECT_EQ(*doctor.GetPixel(19, 0), kFaceColour);
    EXPECT_EQ(*doctor.GetPixel(18, 0), kGrey);
    EXPECT_EQ(*doctor.GetPixel(19 + 31, 30), kFaceColour);
    EXPECT_EQ(*doctor.GetPixel(10, 60), kWhite);

    // Stage 4 turned the photo option on; the prompt wrote it when the game started.
    EXPECT_EQ(folder.Read("Personalize.txt"), "On\r\n");
    for (const platform::MessageBoxRecord& box : platform::ShownMessageBoxes())
        EXPECT_EQ(box.text.find("could not"), std::string::npos) << box.text;
}

TEST_F(PhotoWizardTest, LeavingEarlyChangesNoSettingAndCancelKeepsThePhoto)
{
    const std::string photo = folder.Photo(50, 50);
    EXPECT_EQ(Run("press Picture1(3)\nchoose " + photo + "\npress Picture1(5)\nchoose cancel\npress Picture1(5)\n"
                  "dump -\npress Picture1(11)\ndump -\npress Picture1(1)\npress optEasy\npress Picture1(1)\nquit\n"),
        kHarnessOk)
        << err.str();
    EXPECT_EQ(Line(0, "picPreview"), "picPreview kind=picture x=40 y=96 w=160 h=120 visible=1");
    EXPECT_EQ(Heading(1), "dialogs front=TollyvanePrompt");
    EXPECT_EQ(folder.Read("Personalize.txt"), "Off\r\n");
    EXPECT_EQ(folder.Read("Info/GlobalReferences/images/person/face.bmp"), "<missing>");
}

TEST_F(PhotoWizardTest, AFileThatIsNoPictureLeavesTheViewEmptyAndWritesNothing)
{
    folder.Write("notes.txt", "not a photo");
    EXPECT_EQ(Run("press Picture1(3)\nchoose " + folder.Root().string() + "/notes.txt\npress Picture1(5)\ndump -\n"
                  "press Picture1(3)\npress picPhoto 1 1\npress Picture1(3)\ndump -\n"),
        kHarnessOk)
        << err.str();
    EXPECT_EQ(Line(0, "picPreview"), "picPreview kind=picture x=40 y=96 w=160 h=120 visible=0");
    ASSERT_FALSE(platform::ShownMessageBoxes().empty());
    EXPECT_NE(platform::ShownMessageBoxes().back().text.find("could not be read"), std::string::npos)
        << platform::ShownMessageBoxes().back().text;
    // Stage 2 with an empty view: no point can be clicked and "next" stays.
    EXPECT_EQ(Heading(1), "dialogs front=frmPartitionPicture");
    EXPECT_EQ(Line(1, "picPhoto"), "picPhoto kind=picture x=0 y=128 w=1 h=1 visible=0");
    EXPECT_EQ(Line(1, "PolygonLine(1)"), "<none>");
    EXPECT_EQ(folder.Read("Info/GlobalReferences/images/person/face.bmp"), "<missing>");
}

TEST_F(PhotoWizardTest, ALargePhotoScrollsAndClicksStayInPhotoPixels)
{
    const std::string photo = folder.Photo(1000, 900);
    std::string upFiveSteps;
    for (int i = 0; i < 5; ++i)
        upFiveSteps += "press VScroll1 8 8\n";
    EXPECT_EQ(Run("press Picture1(3)\nchoose " + photo + "\npress Picture1(5)\npress Picture1(3)\ndump -\n"
                  "press HScroll1 610 8\npress VScroll1 8 200\npress picPhoto 100 100\ndump -\n" + upFiveSteps + "dump -\n"),
        kHarnessOk)
        << err.str();
    // (1000 + 17 - 640) / 20 = 18.85 and (900 + 17 + 128 - 520) / 20 = 26.25, rounded.
    EXPECT_EQ(Line(0, "HScroll1"), "HScroll1 kind=bar x=4 y=499 w=615 h=17 visible=1 value=0 max=19 enabled=1");
    EXPECT_EQ(Line(0, "VScroll1"), "VScroll1 kind=bar x=619 y=128 w=17 h=367 visible=1 value=0 max=26 enabled=1");
    // Loaded: left 0, top below the three labels (128).
    EXPECT_EQ(Line(0, "picPhoto"), "picPhoto kind=picture x=0 y=128 w=1000 h=900 visible=1");
    // The right arrow: one step of 20; the track below the thumb: a page of 5.
    EXPECT_EQ(Line(1, "HScroll1").find("value=1 "), Line(1, "HScroll1").find("value="));
    EXPECT_NE(Line(1, "VScroll1").find("value=5 "), std::string::npos) << Line(1, "VScroll1");
    // Left -20 v; top the horizontal bar's height (17) + 128 - 20 v.
    EXPECT_EQ(Line(1, "picPhoto"), "picPhoto kind=picture x=-20 y=45 w=1000 h=900 visible=1");
    EXPECT_EQ(Line(1, "PolygonLine(1)"), "PolygonLine(1) kind=shape x=80 y=145 w=1 h=1 visible=1");
    // Back to the top of the vertical bar: 17 lower than where it was loaded; the line moves with it.
    EXPECT_NE(Line(2, "VScroll1").find("value=0 "), std::string::npos) << Line(2, "VScroll1");
    EXPECT_EQ(Line(2, "picPhoto"), "picPhoto kind=picture x=-20 y=145 w=1000 h=900 visible=1");
    EXPECT_EQ(Line(2, "PolygonLine(1)"), "PolygonLine(1) kind=shape x=80 y=245 w=1 h=1 visible=1");
}

TEST_F(PhotoWizardTest, UndoTakesBackPointsByItsThreeCases)
{
    RegisterPhotoWizard();
    LaunchSequence launch(DialogWindows::Mode::Headless, err, LaunchSettings {});
    auto& outline = static_cast<frmPartitionPicture&>(*launch.OpenForm("frmPartitionPicture"));
    const struct {
        int points;
        int left;
    } cases[] = { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 3, 2 }, { 5, 4 } };
    for (const auto& c : cases) {
        outline.ResetLines();
        for (int i = 0; i < c.points; ++i)
            outline.AddPoint(10 * i, 5 * i);
        outline.UndoPoint();
        EXPECT_EQ(outline.PointCounter(), c.left + 1) << c.points;
        int lines = 0;
        for (const auto& control : outline.Controls())
            lines += control->Name().starts_with("PolygonLine(");
        EXPECT_EQ(lines, c.left) << c.points;
    }
    // At most 99 points; the first repeats itself, the others join the one before.
    outline.ResetLines();
    for (int i = 0; i < 120; ++i)
        outline.AddPoint(i, 2 * i);
    ASSERT_EQ(outline.Outline().size(), 99u);
    EXPECT_EQ(outline.Outline()[0].x2, 0);
    EXPECT_EQ(outline.Outline()[98].x1, 98);
    EXPECT_EQ(outline.Outline()[98].x2, 97);
    EXPECT_EQ(outline.Outline()[98].y2, 194);
}

TEST_F(PhotoWizardTest, OnlyTheButtonUnderThePointerIsLit)
{
    EXPECT_EQ(Run("press Picture1(3)\nhover Picture1(1)\nhover Picture1(3)\ndump -\nmove 20 240\ndump -\n"), kHarnessOk)
        << err.str();
    EXPECT_NE(Line(0, "Picture1(1)").find("visible=1"), std::string::npos);
    EXPECT_NE(Line(0, "Picture1(2)").find("visible=0"), std::string::npos);
    EXPECT_NE(Line(0, "Picture1(3)").find("visible=0"), std::string::npos);
    EXPECT_NE(Line(0, "Picture1(4)").find("visible=1"), std::string::npos);
    for (const char* even : { "Picture1(2)", "Picture1(4)", "Picture1(6)" })
        EXPECT_NE(Line(1, even).find("visible=0"), std::string::npos) << even;
}

TEST_F(PhotoWizardTest, InStageThreeAPictureLosingTheFocusLeavesNoneLit)
{
    // Through to Stage 3 with a photo and no outline, then the right arrow and the up arrow.
    const std::string photo = folder.Photo(50, 50);
    EXPECT_EQ(Run("press Picture1(3)\nchoose " + photo + "\npress Picture1(5)\npress Picture1(3)\npress Picture1(3)\n"
                  "press Picture1(15)\ndump -\npress Picture1(15)\ndump -\npress Picture1(5)\ndump -\n"
                  "hover Picture1(13)\npress picComposition\ndump -\n"),
        kHarnessOk)
        << err.str();
    EXPECT_EQ(Heading(0), "dialogs front=frmEditDoctorCursor");
    // The first press: the arrow under the pointer stays lit, and so it does when pressed again.
    for (int dump : { 0, 1 }) {
        EXPECT_NE(Line(dump, "Picture1(16)").find("visible=1"), std::string::npos) << dump;
        EXPECT_NE(Line(dump, "Picture1(15)").find("visible=0"), std::string::npos) << dump;
    }
    // Another arrow takes the focus from the first: nothing is lit, not even the arrow pressed.
    // So too when the composition takes it.
    for (int dump : { 2, 3 })
        for (int index = 1; index <= 18; ++index)
            EXPECT_NE(Line(dump, "Picture1(" + std::to_string(index) + ")").find(index % 2 ? "visible=1" : "visible=0"),
                std::string::npos)
                << dump << ": " << Line(dump, "Picture1(" + std::to_string(index) + ")");
}

} // namespace
} // namespace bc
