#include "dialogs/controls/DialogForm.h"

#include "dialogs/controls/DialogLook.h"
#include "dialogs/controls/DialogWindows.h"
#include "dialogs/controls/LabelControl.h"
#include "dialogs/controls/OptionControl.h"
#include "dialogs/controls/PictureControl.h"
#include "platform/windows/DialogText.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace bc {
namespace {

// A window with two picture buttons (1, 2 and 3, 4), a plain label, the two
// link labels and a group of two options, laid out apart from each other.
class ButtonForm final : public DialogForm {
public:
    explicit ButtonForm(DialogWindows& windows) : DialogForm("frmTest", windows)
    {
        SetSize(200, 120);
        for (int index = 1; index <= 4; ++index)
            Add(std::make_unique<PictureControl>("Picture1", index,
                platform::RectOfSize(10 + 50 * ((index - 1) / 2), 10, 40, 20)));
        Add(std::make_unique<LabelControl>("Label1", platform::RectOfSize(10, 40, 40, 10), "", ArialFont(9), kBlack));
        Add(std::make_unique<LabelControl>("Label2", platform::RectOfSize(60, 40, 40, 10), "", ArialFont(9), kBlack));
        Add(std::make_unique<LabelControl>("Label3", platform::RectOfSize(110, 40, 40, 10), "", ArialFont(9), kBlack));
        Add(std::make_unique<OptionControl>("optA", platform::RectOfSize(10, 60, 40, 20), "A", "Frame1", ArialFont(9), kBlack));
        Add(std::make_unique<OptionControl>("optB", platform::RectOfSize(60, 60, 40, 20), "B", "Frame1", ArialFont(9), kBlack));
        AlignButtonPairs(1, 4);
        HighlightButton(-1);
        EnableLinkLabels();
    }

    // Which pictures show, as "1,3" (the shown indexes in order).
    std::string ShownPictures() const
    {
        std::string shown;
        for (int index = 1; index <= 4; ++index)
            if (Picture(index)->Visible()) {
                if (!shown.empty())
                    shown += ',';
                shown += std::to_string(index);
            }
        return shown;
    }

    std::vector<int> pressed;
    std::vector<std::string> clicked;
    std::vector<std::string> downs;

protected:
    void OnPictureButton(int oddIndex) override { pressed.push_back(oddIndex); }
    void OnControlDown(DialogControl& control, int x, int y) override
    {
        downs.push_back(control.Name() + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    void OnLabelClick(LabelControl& label) override { clicked.push_back(label.Name()); }
};

class DialogFormTest : public testing::Test {
protected:
    std::ostringstream log;
    DialogWindows windows { DialogWindows::Mode::Headless, log };
    ButtonForm& form = windows.Adopt(std::make_unique<ButtonForm>(windows));
};

TEST_F(DialogFormTest, TheHighlightFollowsThePointerFromButtonToButton)
{
    form.Show();
    struct Step {
        const char* where;
        int x, y;
        const char* shown;
    };
    const Step steps[] = {
        { "nowhere yet", -1, -1, "1,3" },
        { "onto the first button", 20, 15, "2,3" },
        { "within its highlighted twin", 49, 29, "2,3" },
        { "straight onto the second button", 70, 15, "1,4" },
        { "onto a label that is no link", 20, 45, "1,4" },
        { "onto an option", 20, 65, "1,4" },
        { "onto the background", 180, 100, "1,3" },
        { "onto the second button again", 65, 12, "1,4" },
    };
    for (const Step& step : steps) {
        if (step.x >= 0)
            form.OnMouseMove(step.x, step.y);
        EXPECT_EQ(form.ShownPictures(), step.shown) << step.where;
    }
}

TEST_F(DialogFormTest, EitherPictureOfAPairRunsItsAction)
{
    form.Show();
    form.OnMouseDown(15, 15); // the normal picture of pair 1
    form.OnMouseUp(15, 15);
    form.OnMouseMove(70, 15); // the highlighted twin of pair 3 now lies on top
    form.OnMouseDown(70, 15);
    EXPECT_EQ(form.pressed, (std::vector<int> { 1, 3 }));
    // A hidden window and a disabled one take no input.
    form.SetEnabled(false);
    form.OnMouseDown(15, 15);
    form.SetEnabled(true);
    form.Hide();
    form.OnMouseDown(15, 15);
    EXPECT_EQ(form.pressed.size(), 2u);
}

TEST_F(DialogFormTest, LinkLabelsLightUpOneAtATimeAndAClickNeedsDownAndUpOnTheLabel)
{
    form.Show();
    auto lit = [&](const char* name) {
        const LabelControl* label = form.Label(name);
        return std::string(label->Underline() ? "u" : "-") + (label->Italic() ? "i" : "-");
    };
    form.OnMouseMove(70, 45);
    EXPECT_EQ(lit("Label2") + lit("Label3"), "ui--");
    form.OnMouseMove(120, 45);
    EXPECT_EQ(lit("Label2") + lit("Label3"), "--ui");
    form.OnMouseMove(20, 45); // the plain label changes nothing
    EXPECT_EQ(lit("Label2") + lit("Label3"), "--ui");
    form.OnMouseMove(180, 100);
    EXPECT_EQ(lit("Label2") + lit("Label3"), "----");

    form.OnMouseDown(70, 45);
    form.OnMouseUp(70, 45);
    form.OnMouseDown(70, 45);
    form.OnMouseUp(120, 45); // let go over the other label
    EXPECT_EQ(form.clicked, (std::vector<std::string> { "Label2" }));
}

TEST_F(DialogFormTest, OptionsOfAGroupExcludeEachOther)
{
    form.Show();
    form.OnMouseDown(20, 65);
    EXPECT_TRUE(form.Option("optA")->Value());
    form.OnMouseDown(70, 65);
    EXPECT_FALSE(form.Option("optA")->Value());
    EXPECT_TRUE(form.Option("optB")->Value());
    // A window of its own may act on any control pressed, at the point pressed.
    EXPECT_EQ(form.downs, (std::vector<std::string> { "optA@20,65", "optB@70,65" }));
}

TEST_F(DialogFormTest, CaptionButtonsAndTwinsTakeTheirPlaces)
{
    form.PlaceCaptionButtons(1, 3, 99);
    form.AlignButtonPairs(1, 4);
    EXPECT_EQ(form.Picture(1)->Bounds(), platform::RectOfSize(95, 9, 40, 20));
    EXPECT_EQ(form.Picture(2)->Bounds(), platform::RectOfSize(96, 10, 40, 20));
    EXPECT_EQ(form.Picture(3)->Bounds(), platform::RectOfSize(127, 9, 40, 20));
    EXPECT_EQ(form.Picture(4)->Bounds(), platform::RectOfSize(128, 10, 40, 20));
}

TEST(DialogLook, BordersAreFourLinesAlongEachEdgeInsideTheWindow)
{
    std::ostringstream log;
    DialogWindows windows(DialogWindows::Mode::Headless, log);
    DialogForm& form = windows.Adopt(std::make_unique<DialogForm>("frmFrame", windows));
    form.SetSize(20, 10);
    form.SetBackColour(platform::MakePixel(1, 2, 3));
    LoadBorders(form);
    const platform::Surface picture = form.Snapshot();
    struct Pixel {
        int x, y;
        int grey; // red = green = blue, or -1 for the background
    };
    const Pixel pixels[] = {
        { 0, 0, 192 },  // top and left, outermost
        { 10, 1, 192 }, // top, second line
        { 3, 3, 224 },  // top and left, innermost
        { 10, 3, 224 },
        { 3, 5, 224 },
        { 19, 0, 64 },  // the right edge is drawn over the top one
        { 0, 9, 64 },   // the bottom edge runs from the left edge on
        { 10, 8, 64 },
        { 10, 6, 128 }, // bottom, innermost
        { 16, 5, 128 }, // right, innermost
        { 10, 4, -1 },
        { 15, 5, -1 },
    };
    for (const Pixel& pixel : pixels) {
        const platform::Pixel expected = pixel.grey < 0 ? platform::MakePixel(1, 2, 3)
                                                        : platform::MakePixel(pixel.grey, pixel.grey, pixel.grey);
        EXPECT_EQ(picture.GetPixel(pixel.x, pixel.y), expected) << pixel.x << "," << pixel.y;
    }
}

// A program that drew text in its windows closes the fonts as it ends: what
// the font library holds for them is given back before the leak checker looks.
TEST(DialogText, TheFontsAreClosedWhenTheProgramEnds)
{
    // A fresh process, in which this test opens the first font.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static const int before = SDL_GetNumAllocations();
            // Registered before the fonts are opened, so it runs after they are closed.
            std::atexit([] { std::_Exit(SDL_GetNumAllocations() == before ? 0 : 1); });
            platform::Surface target(120, 40);
            platform::DrawText(target, target.Bounds(), "Play\nGood & Bad", ArialFont(20.25, true), kBlack,
                platform::TextAlign::Centre, platform::TextWrap::Words);
            platform::MeasureText("Options", ArialFont(9));
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(DialogFormTest, TheDumpNamesTheFrontWindowAndItsControls)
{
    DialogForm& other = windows.Adopt(std::make_unique<DialogForm>("frmOther", windows));
    other.Show();
    form.Show();
    form.OnMouseMove(20, 15);
    form.OnMouseMove(70, 45);
    form.ChooseOption("optB");
    std::ostringstream dump;
    windows.WriteDump(dump);
    EXPECT_EQ(dump.str(),
        "dialogs front=frmTest shown=frmOther,frmTest\n"
        "Picture1(1) kind=picture x=10 y=10 w=40 h=20 visible=0\n"
        "Picture1(2) kind=picture x=11 y=11 w=40 h=20 visible=1\n"
        "Picture1(3) kind=picture x=60 y=10 w=40 h=20 visible=1\n"
        "Picture1(4) kind=picture x=61 y=11 w=40 h=20 visible=0\n"
        "Label1 kind=label x=10 y=40 w=40 h=10 visible=1 underline=0 italic=0\n"
        "Label2 kind=label x=60 y=40 w=40 h=10 visible=1 underline=1 italic=1\n"
        "Label3 kind=label x=110 y=40 w=40 h=10 visible=1 underline=0 italic=0\n"
        "optA kind=option x=10 y=60 w=40 h=20 visible=1 value=0\n"
        "optB kind=option x=60 y=60 w=40 h=20 visible=1 value=1\n");
    // Hiding the front window brings the one behind it forward; minimising does too.
    form.Hide();
    EXPECT_EQ(windows.Front(), &other);
    form.Show();
    form.Minimise();
    EXPECT_EQ(windows.Front(), &other);
    windows.RestoreMinimised();
    EXPECT_EQ(windows.Front(), &form);
}

} // namespace
} // namespace bc
