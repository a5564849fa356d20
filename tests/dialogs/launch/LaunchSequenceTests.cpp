/*
 * Runs launch scripts through a headless harness over a temporary game folder, then checks the
 * window dump written to the output stream, the settings files left in the folder, the game
 * globals, and the message boxes, opened addresses and beeps that the platform records.
 * LaunchGameFolder supplies the launch's own data; LaunchTest resets globals and recordings around
 * each test. Run builds a new harness each time, so a later run in the same test starts from
 * whatever files the earlier run wrote. A few tests build a LaunchSequence directly to look at a
 * single window.
 */
#include "dialogs/launch/LaunchSequence.h"

#include "dialogs/controls/LabelControl.h"
#include "dialogs/launch/RoleModel.h"
#include "dialogs/launch/frmProgressBar.h"
#include "harness/HeadlessHarness.h"
#include "logic/GameLogicLayer.h"
#include "platform/files/InstanceLock.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/sound/SystemBeep.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/ShellOpen.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "support/GameFolderFixture.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace bc {
namespace {

// A game that starts blank, with the launch's own files: a role model of
// 6 x 8 pixels (a red figure on the grey, grey being cut away) and two
// loading percentages. The button pictures are left out: plain buttons.
class LaunchGameFolder : public test::EmptyGameFolder {
public:
    // The role model files chain through <CurrentDirectory> paths: patientobj names data.txt,
    // which names the states and animations, and the animation names the bitmap and the frame
    // list, whose one frame covers the whole 6 x 8 picture.
    LaunchGameFolder()
    {
        // Two percentages. The progress test expects the first start-up step to report 40% and
        // every later step to report 100%.
        Write("Info/TimeToLoad.txt", "40\r\n100\r\n");
        Write("Info/rolemodel/patientobj.txt",
            "patient\r\nrolemodel\r\n0\r\n0\r\n6\r\n8\r\n<CurrentDirectory>\\data.txt\r\nnothing\r\nnothing\r\n");
        Write("Info/rolemodel/data.txt",
            "<CurrentDirectory>\\states.txt\r\n<CurrentDirectory>\\animations.txt\r\nnothing\r\nnothing\r\nnothing\r\n");
        Write("Info/rolemodel/states.txt", "default\r\nnothing\r\nidle\r\nnothing\r\nnothing\r\nnothing\r\n");
        Write("Info/rolemodel/animations.txt",
            "<CurrentDirectory>\\rolemodel.bmp\r\n<CurrentDirectory>\\frames.txt\r\nidle\r\n100\r\nloop\r\nnothing\r\n"
            "body\r\nstatedone\r\n");
        Write("Info/rolemodel/frames.txt", "body\r\nnothing\r\nstable\r\nstable\r\n0\r\n0\r\n6\r\n8\r\nnothing\r\n");
        // Grey is filled over the whole picture first, so everything outside the red block is the
        // colour the role model window cuts away.
        platform::Surface figure(6, 8);
        figure.BltColorFill(figure.Bounds(), kGrey);
        figure.BltColorFill(platform::Rect { 2, 1, 4, 7 }, kRed);
        Write("Info/rolemodel/rolemodel.bmp", platform::EncodeBitmap24(figure));
    }

    // These are class constants so the role model test can compare its snapshot pixels with the
    // exact colours written into the bitmap.
    static constexpr platform::Pixel kGrey = platform::MakePixel(200, 200, 200);
    static constexpr platform::Pixel kRed = platform::MakePixel(255, 0, 0);
};

class LaunchTest : public testing::Test {
protected:
    // Game globals and the platform's recorded message boxes and opened addresses persist for the
    // whole process, so each test clears them before it starts.
    void SetUp() override
    {
        ResetGameGlobals();
        SetDataReportQuiet(true);
        platform::ClearShownMessageBoxes();
        platform::ClearOpenedAddresses();
    }
    // Data problems are cleared here as well, because the progress test counts them and would
    // otherwise see those left by earlier tests.
    void TearDown() override
    {
        SetDataReportQuiet(false);
        ClearDataProblems();
        ResetGameGlobals();
    }

    // Runs a script from the launch windows on; the status of the run.
    int Run(const std::string& script)
    {
        // Both streams are emptied, so Out, Err and DialogsLine see only the latest run and the
        // output of an earlier run in the same test is lost.
        out.str("");
        err.str("");
        // With launch set, every run starts from the launch windows and reads the settings files
        // as the folder holds them at that moment.
        HeadlessHarness harness({ .gameDir = folder.Root(), .launch = true }, out, err);
        return harness.RunScript(script, "t");
    }
    std::string Out() const { return out.str(); }
    std::string Err() const { return err.str(); }
    // The first line of the last dump.
    std::string DialogsLine() const
    {
        const std::string text = out.str();
        // The last "dialogs " header is taken. With no header the result is empty. If no newline
        // follows, find returns npos, and npos - at makes substr run to the end of the text.
        const std::size_t at = text.rfind("dialogs ");
        return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
    }

    // gtest builds a new fixture for each test, so every test gets a fresh folder holding only the
    // launch files.
    LaunchGameFolder folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(LaunchTest, FirstLaunchShowsTheRoleModelAndThePromptAndReadsTheSettings)
{
    EXPECT_EQ(Run("dump -\n"), kHarnessOk) << Err();
    EXPECT_EQ(DialogsLine(), "dialogs front=TollyvanePrompt shown=RoleModel,TollyvanePrompt");
    // Each picture button is a pair: the odd index is the normal picture and the next even index
    // is its twin, one pixel lower and to the right and hidden until the button is hovered. For
    // example 1 sits at (65, 96) and 2 at (66, 97).
    for (const char* control : { "Label1 kind=label", "Picture1(1) kind=picture x=65 y=96 w=280 h=64 visible=1",
             "Picture1(2) kind=picture x=66 y=97 w=280 h=64 visible=0", "Picture1(7) kind=picture x=306 y=9",
             "Picture1(9) kind=picture x=338 y=9", "Picture1(11) kind=picture x=370 y=9", "Picture1(14) kind=picture",
             "Label3 kind=label" })
        EXPECT_NE(Out().find(control), std::string::npos) << control;
    // On a first launch only the game mode is written; the dump happens before any button is
    // pressed.
    EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");
    // Nothing else is written until the game starts, and no game ran.
    for (const char* file : { "GameRunning.txt", "DifficultyLevel.txt", "Personalize.txt", "GraphicsMode.txt", "DialogMode.txt" })
        EXPECT_EQ(folder.Read(file), "<missing>") << file;
    EXPECT_EQ(g_strDifficulty, "normal");
    EXPECT_EQ(g_ptrGameLogicLayer, nullptr);
}

TEST_F(LaunchTest, PlayAsksTheAgeOnceAndTheChoiceIsTheDifficulty)
{
    // DialogMode.txt is missing, so the first press on play opens the age question. Choosing
    // optHard and pressing play again starts the game, which writes DialogMode as On.
    EXPECT_EQ(Run("press Picture1(1)\ndump -\npress optHard\npress Picture1(1)\ndump -\nquit\n"), kHarnessOk) << Err();
    EXPECT_NE(Out().find("dialogs front=frmDifficultyMenu shown=RoleModel,frmDifficultyMenu"), std::string::npos) << Out();
    EXPECT_NE(Out().find("optHard kind=option x=48 y=204 w=344 h=44 visible=1 value=0"), std::string::npos);
    // The second dump is the game's.
    EXPECT_NE(Out().find("layer screen="), std::string::npos);
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(folder.Read("DialogMode.txt"), "On\r\n");
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");

    // Later launches: play starts the game at once.
    EXPECT_EQ(Run("press Picture1(1)\ndump -\n"), kHarnessOk) << Err();
    // Without a "dialogs " header the dump came from the game rather than the launch windows.
    // DialogMode.txt, written as On by the first run, skips the question.
    EXPECT_EQ(Out().find("dialogs "), std::string::npos) << Out();
    EXPECT_NE(Out().find("layer screen="), std::string::npos);
    EXPECT_EQ(g_strDifficulty, "Hard");
}

TEST_F(LaunchTest, ClosingTheAgeQuestionAcceptsWhatIsChosen)
{
    struct Case {
        const char* choose;
        const char* button;
        const char* difficulty;
    };
    // A case whose choose string is empty presses nothing before the button, so the difficulty
    // stays at its preset. The optMedium case shows that medium is saved as "Normal".
    const Case cases[] = {
        { "", "Picture1(7)", "Normal" }, // closed with nothing chosen
        { "press optEasy\n", "Picture1(7)", "Easy" },
        { "press optMedium\n", "Picture1(1)", "Normal" },
    };
    for (const Case& c : cases) {
        // The previous case's run wrote DialogMode.txt as On, which would skip the age question,
        // so it is removed before each case.
        std::filesystem::remove(folder.Root() / "DialogMode.txt");
        EXPECT_EQ(Run(std::string("press Picture1(1)\n") + c.choose + "press " + c.button + "\ndump -\nquit\n"), kHarnessOk);
        EXPECT_NE(Out().find("layer screen="), std::string::npos) << c.button;
        EXPECT_EQ(folder.Read("DifficultyLevel.txt"), std::string(c.difficulty) + "\r\n") << c.choose << c.button;
    }
}

TEST_F(LaunchTest, AfterAKilledRunTheSafeModeQuestionComesFirst)
{
    // GameRunning On marks a run that never reached its end, so the launch asks the safe mode
    // question before showing the prompt.
    folder.Write("GameRunning.txt", "On\r\n");
    folder.Write("DifficultyLevel.txt", "Hard\r\n");
    folder.Write("DialogMode.txt", "On\r\n");

    // "Normal Mode" leaves the game mode alone and shows the prompt.
    EXPECT_EQ(Run("dump -\npress optNormal\npress Picture1(1)\ndump -\n"), kHarnessOk) << Err();
    EXPECT_NE(Out().find("dialogs front=frmSafeMode shown=RoleModel,frmSafeMode"), std::string::npos) << Out();
    // optSafe starts out chosen, so in the next run the first press of Picture1(1) accepts safe
    // mode and the second one plays.
    EXPECT_NE(Out().find("optSafe kind=option x=48 y=152 w=344 h=44 visible=1 value=1"), std::string::npos);
    EXPECT_EQ(DialogsLine(), "dialogs front=TollyvanePrompt shown=RoleModel,TollyvanePrompt");
    EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");

    // "Safe Mode" (the first choice) is written, and the run plays Easy
    // while the player's own choice stays in its file.
    EXPECT_EQ(Run("press Picture1(1)\npress Picture1(1)\nquit\n"), kHarnessOk) << Err();
    EXPECT_EQ(folder.Read("GameMode.txt"), "Safe\r\n");
    // Safe mode plays the run at Easy through the global only; DifficultyLevel.txt keeps the Hard
    // it held before.
    EXPECT_EQ(g_strDifficulty, "Easy");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Hard\r\n");

    // In safe mode a killed run asks nothing.
    folder.Write("GameRunning.txt", "On\r\n");
    // GameMode is now Safe, so the GameRunning On written again just above brings no question.
    EXPECT_EQ(Run("dump -\n"), kHarnessOk);
    EXPECT_EQ(DialogsLine(), "dialogs front=TollyvanePrompt shown=RoleModel,TollyvanePrompt");
}

TEST_F(LaunchTest, ClosingThePromptEndsTheProgramWithoutSaving)
{
    folder.Write("DifficultyLevel.txt", "Easy\r\n");
    EXPECT_EQ(Run("press Picture1(5)\npress optLevelHard\npress optPhotoOn\npress Picture1(1)\npress Picture1(11)\ndump -\n"),
        kHarnessOk);
    EXPECT_EQ(Out(), "");
    EXPECT_NE(Err().find("t:5: the program ended; the lines after this one are not run"), std::string::npos) << Err();
    // The options chosen were held only in memory; ending from the prompt writes neither the level
    // nor the photo setting, so the Easy written beforehand stays.
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Easy\r\n");
    EXPECT_EQ(folder.Read("Personalize.txt"), "<missing>");
    EXPECT_EQ(folder.Read("GameRunning.txt"), "<missing>");
}

TEST_F(LaunchTest, OptionsWriteNothingUntilPlayAndYesResetsTheGame)
{
    folder.Write("userdata.txt", "begin\r\nend\r\n");
    folder.Write("HelpSys.txt", "True\r\n");
    folder.Write("DialogMode.txt", "On\r\n");
    EXPECT_EQ(Run("press Picture1(5)\ndump -\npress optLevelEasy\npress optPhotoOn\npress optResetYes\npress Picture1(1)\n"
                  "dump -\n"),
        kHarnessOk)
        << Err();
    // DifficultyLevel.txt is missing in this folder, so the level is preset to Normal.
    EXPECT_NE(Out().find("dialogs front=frmOptionsMenu shown=RoleModel,frmOptionsMenu"), std::string::npos);
    // Preset from the settings read: Normal, photo off, and "No" to the reset.
    EXPECT_NE(Out().find("optLevelNormal kind=option x=176 y=114 w=124 h=36 visible=1 value=1"), std::string::npos)
        << Out();
    EXPECT_NE(Out().find("optPhotoOff kind=option x=44 y=198 w=124 h=36 visible=1 value=1"), std::string::npos);
    EXPECT_NE(Out().find("optResetNo kind=option x=176 y=282 w=124 h=36 visible=1 value=1"), std::string::npos);
    EXPECT_EQ(DialogsLine(), "dialogs front=TollyvanePrompt shown=RoleModel,TollyvanePrompt");
    // Choosing reset Yes and leaving the options removed userdata.txt and HelpSys.txt. The level
    // and photo choices were not written because play was never pressed.
    EXPECT_EQ(folder.Read("userdata.txt"), "<missing>");
    EXPECT_EQ(folder.Read("HelpSys.txt"), "<missing>");
    EXPECT_EQ(folder.Read("Personalize.txt"), "<missing>");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "<missing>");

    // The first Picture1(1) leaves the options and the second one plays. The choices are written
    // only at that point, along with the graphics mode.
    EXPECT_EQ(Run("press Picture1(5)\npress optLevelEasy\npress optPhotoOn\npress Picture1(1)\npress Picture1(1)\nquit\n"),
        kHarnessOk);
    EXPECT_EQ(folder.Read("Personalize.txt"), "On\r\n");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Easy\r\n");
    EXPECT_EQ(folder.Read("GraphicsMode.txt"), "32\r\n");
}

TEST_F(LaunchTest, TheProgressWindowFollowsTheStartUpAndKeepsItsLastPercentage)
{
    // DialogMode On skips the age question, so one press of play starts the game.
    folder.Write("DialogMode.txt", "On\r\n");
    EXPECT_EQ(Run("press Picture1(1)\nquit\n"), kHarnessOk);
    // Five steps of the start-up (the folder has no global sound or object), two percentages.
    EXPECT_NE(Err().find("[progress] 40%\n[progress] 100%\n[progress] 100%\n[progress] 100%\n[progress] 100%\n"),
        std::string::npos)
        << Err();
    // This rules out five 100% lines in a row, which proves the first step reported 40 and not
    // 100.
    EXPECT_EQ(Err().find("[progress] 100%\n[progress] 100%\n[progress] 100%\n[progress] 100%\n[progress] 100%"),
        std::string::npos);

    // Problems from the first run are cleared, so the count below covers only the run without
    // TimeToLoad.txt.
    ClearDataProblems();
    // Without the file every step reports 0%, yet the five steps together report the missing file
    // only once.
    std::filesystem::remove(folder.Root() / "Info" / "TimeToLoad.txt");
    EXPECT_EQ(Run("press Picture1(1)\nquit\n"), kHarnessOk);
    EXPECT_NE(Err().find("[progress] 0%\n[progress] 0%\n[progress] 0%\n[progress] 0%\n[progress] 0%\n"), std::string::npos);
    int reports = 0;
    for (const DataProblem& problem : DataProblems())
        reports += problem.message.find("TimeToLoad") != std::string::npos || problem.file.find("TimeToLoad") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST_F(LaunchTest, ProgressBarWidthAndLabelFollowThePercentage)
{
    std::ostringstream log;
    // The sequence is built with empty settings and Begin is never called; only its progress
    // window is used.
    LaunchSequence launch(DialogWindows::Mode::Headless, log, {});
    frmProgressBar& progress = launch.ProgressWindow();
    struct Case {
        const char* text;
        int width;
        const char* label;
    };
    // The bar's width is the percentage times 5, kept within 0 to 500, so 37 gives 185. The label
    // shows the number unkept. The cases share one window in order, so "lots" checks that text
    // that is not a number leaves the bar and label as the 250 case left them.
    const Case cases[] = { { "0", 0, "0% loaded" }, { "37", 185, "37% loaded" }, { "100", 500, "100% loaded" },
        { "-5", 0, "-5% loaded" }, { "250", 500, "250% loaded" }, { "lots", 500, "250% loaded" } };
    for (const Case& c : cases) {
        progress.UpdateProgressbar(c.text);
        EXPECT_EQ(progress.Control("shpProgressBar")->Bounds().Width(), c.width) << c.text;
        EXPECT_EQ(progress.Label("lblPercentLoaded")->Text(), c.label) << c.text;
    }
}

TEST_F(LaunchTest, PressClicksThePointEvenWhenThePictureIsBehindItsTwin)
{
    // Hovering highlights the purchase button: its normal picture hides behind
    // its twin, and pressing it by name still buys.
    EXPECT_EQ(Run("hover Picture1(13)\ndump -\npress Picture1(13)\npress Label2\npress Label3 5 5\npress Picture1(9)\n"),
        kHarnessOk);
    // Hovering hid Picture1(13) behind its twin 14, yet pressing 13 by name still clicks its point
    // and so reaches the twin.
    EXPECT_NE(Out().find("Picture1(13) kind=picture x=65 y=324 w=280 h=64 visible=0"), std::string::npos) << Out();
    EXPECT_NE(Out().find("Picture1(14) kind=picture x=66 y=325 w=280 h=64 visible=1"), std::string::npos);
    // The four presses after the dump leave exactly these three addresses, in this order.
    EXPECT_EQ(platform::OpenedAddresses(),
        (std::vector<std::string> { "https://example.org/buy", "https://example.org", "mailto:help@example.org" }));
    EXPECT_EQ(Run("press Picture1(99)\n"), kHarnessOk);
    // An unknown control is reported on Err with the script line and the window's name, and the
    // run's status still equals kHarnessOk.
    EXPECT_NE(Err().find("t:1: the window TollyvanePrompt has no control 'Picture1(99)'"), std::string::npos) << Err();
}

TEST_F(LaunchTest, AMinimisedWindowComesBackWithAClickOnTheRoleModel)
{
    // The beep count is kept for the whole process, so the test compares against the count taken
    // before the run.
    const std::uint64_t beeps = platform::SystemBeepCount();
    EXPECT_EQ(Run("press Picture1(9)\npress Picture1(7)\ndump -\nclick 3 3\ndump -\n"), kHarnessOk);
    EXPECT_EQ(platform::SystemBeepCount(), beeps + 1);
    // After the two presses the role model is in front and the prompt is still listed as shown.
    // Clicking (3, 3) on the role model brings the prompt back to the front.
    EXPECT_NE(Out().find("dialogs front=RoleModel shown=RoleModel,TollyvanePrompt\n"), std::string::npos) << Out();
    EXPECT_EQ(DialogsLine(), "dialogs front=TollyvanePrompt shown=RoleModel,TollyvanePrompt");
}

TEST_F(LaunchTest, TheRoleModelIsTheCharacterOnTheGreyThatTheWindowCutsAway)
{
    std::ostringstream log;
    LaunchSequence launch(DialogWindows::Mode::Headless, log, {});
    // Begin shows the role model and the prompt; the window takes its size from the 6 x 8 frame.
    launch.Begin();
    RoleModel& roleModel = launch.RoleModelWindow();
    EXPECT_EQ(roleModel.Width(), 6);
    EXPECT_EQ(roleModel.Height(), 8);
    EXPECT_TRUE(roleModel.Shaped());
    const platform::Surface picture = roleModel.Snapshot();
    EXPECT_EQ(picture.GetPixel(0, 0), LaunchGameFolder::kGrey);
    EXPECT_EQ(picture.GetPixel(3, 4), LaunchGameFolder::kRed);
    // The prompt stands at the role model's top-right corner.
    const DialogForm& prompt = *launch.Windows().Find("TollyvanePrompt");
    // The offset of 6 equals the role model's width, so the prompt's left edge touches the role
    // model's right edge.
    EXPECT_EQ(prompt.Left(), roleModel.Left() + 6);
    EXPECT_EQ(prompt.Top(), roleModel.Top());
    // Play hands over: the role model is turned off and the game is to start.
    launch.Windows().Front()->OnMouseDown(100, 120);
    // The point (100, 120) falls inside Picture1(1), which spans 65 to 345 across and 96 to 160
    // down. With no DialogMode.txt, play shows the age question and does not yet ask for the game
    // to start.
    EXPECT_TRUE(launch.Windows().Find("frmDifficultyMenu")->Visible());
    EXPECT_FALSE(launch.GameStartRequested());
}

TEST_F(LaunchTest, OnlyOneCopyOfTheProgramPerGameFolder)
{
    // A lock taken by the test stands in place of a second copy of the program. While it is held,
    // the run shows one message box, dumps nothing and writes nothing.
    platform::InstanceLock::Outcome outcome {};
    std::string error;
    auto other = platform::InstanceLock::TryAcquire(folder.Root(), outcome, error);
    ASSERT_EQ(outcome, platform::InstanceLock::Outcome::Acquired) << error;
    EXPECT_EQ(Run("dump -\n"), kHarnessOk);
    EXPECT_EQ(Out(), "");
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "Another version of Tollyvane is already running");
    EXPECT_EQ(platform::ShownMessageBoxes()[0].title, "Tollyvane");
    EXPECT_EQ(folder.Read("GameMode.txt"), "<missing>");
    // Releasing the lock lets the next run launch normally.
    other.reset();
    EXPECT_EQ(Run("dump -\n"), kHarnessOk);
    EXPECT_EQ(DialogsLine(), "dialogs front=TollyvanePrompt shown=RoleModel,TollyvanePrompt");
}

// Beside a game folder that cannot be written (an installed game that people
// share), the launch writes its settings into the player's folder and keeps a
// second copy off that folder, not off the game folder.
TEST_F(LaunchTest, BesideAGameFolderThatCannotBeWrittenThePlayersFolderHoldsTheSettingsAndTheLock)
{
    test::TempPlayerFolder player(folder);
    // The snapshot taken before the run is compared after it, proving that nothing in the game
    // folder was written.
    const std::string before = test::FolderSnapshot(folder.Root());
    platform::InstanceLock::Outcome outcome {};
    std::string error;
    // A lock held on the game folder does not stop this run, because the run locks the player's
    // folder.
    auto anotherPlayer = platform::InstanceLock::TryAcquire(folder.Root(), outcome, error);
    ASSERT_EQ(outcome, platform::InstanceLock::Outcome::Acquired) << error;

    EXPECT_EQ(Run("press Picture1(5)\npress optPhotoOn\npress Picture1(1)\npress Picture1(1)\npress optHard\n"
                  "press Picture1(1)\nquit\n"),
        kHarnessOk)
        << Err();
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
    for (const auto& [file, bytes] : std::map<std::string, std::string> { { "GameMode.txt", "Normal\r\n" },
             { "DifficultyLevel.txt", "Hard\r\n" }, { "Personalize.txt", "On\r\n" }, { "GraphicsMode.txt", "32\r\n" },
             { "DialogMode.txt", "On\r\n" }, { "GameRunning.txt", "Off\r\n" } })
        EXPECT_EQ(player.Read(file), bytes) << file;
    EXPECT_EQ(test::FolderSnapshot(folder.Root()), before);

    // A lock on the player's folder does stop the next run.
    auto sameFolder = platform::InstanceLock::TryAcquire(player.Root(), outcome, error);
    ASSERT_EQ(outcome, platform::InstanceLock::Outcome::Acquired) << error;
    EXPECT_EQ(Run("dump -\n"), kHarnessOk);
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ShownMessageBoxes()[0].text, "Another version of Tollyvane is already running");
}

TEST_F(LaunchTest, QuitBeforeTheGameSavesTheOptionsAndEnds)
{
    // Quit saves the level chosen in the options and ends the program, so the dump after it never
    // runs and GameRunning is never written.
    EXPECT_EQ(Run("press Picture1(5)\npress optLevelHard\npress Picture1(1)\nquit\ndump -\n"), kHarnessOk);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Hard\r\n");
    EXPECT_EQ(folder.Read("GameRunning.txt"), "<missing>");
}

} // namespace
} // namespace bc
