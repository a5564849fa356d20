/*
 * Checks how launch settings are read from the small option files in the game folder, how they are
 * saved and reset, and how script variants are swapped in. The tests go through
 * ReadLaunchSettings, PrepareGameStart, SaveOptions, ApplyScriptSet, ResetSavedGame and the run
 * flag. Each test starts from reset globals, an empty problem record and a fresh temporary game
 * folder. Some tests also check how file names are looked up without regard to case and how writes
 * go to a separate player folder.
 */
#include "shell/Settings.h"

#include "platform/files/GameFolder.h"

#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace bc {
namespace {

class SettingsTest : public testing::Test {
protected:
    // Globals are reset before each test so values left by another test cannot mask a default.
    void SetUp() override
    {
        ResetGameGlobals();
        ClearDataProblems();
        SetDataReportQuiet(true);
    }
    // Reporting is turned back on and globals are reset so later tests do not inherit this test's
    // state.
    void TearDown() override
    {
        SetDataReportQuiet(false);
        ResetGameGlobals();
    }

    test::TempGameFolder folder;
};

TEST_F(SettingsTest, FirstLaunchTakesTheDefaultsAndCreatesTheGameMode)
{
    // The values are set to the opposite of the defaults to show that ReadLaunchSettings
    // overwrites them when no files exist.
    g_bPersonalize = true;
    g_bSafeMode = true;
    g_nColorDepth = 16;
    ReadLaunchSettings();
    EXPECT_EQ(g_strDifficulty, "normal");
    EXPECT_FALSE(g_bPersonalize);
    EXPECT_EQ(g_nColorDepth, 32);
    EXPECT_FALSE(g_bSafeMode);
    EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");
    EXPECT_EQ(folder.Read("DialogMode.txt"), "<missing>"); // so the age question comes first

    // The option files are written only here, at game start, not by the launch read above.
    PrepareGameStart();
    EXPECT_EQ(folder.Read("Personalize.txt"), "Off\r\n");
    EXPECT_EQ(folder.Read("GraphicsMode.txt"), "32\r\n");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Normal\r\n");
}

TEST_F(SettingsTest, ReadsEachFileIgnoringCaseAndFallsBackOnAnythingElse)
{
    struct Case {
        const char* personalize;
        const char* difficulty;
        const char* depth;
        const char* mode;
        bool personalizeOn;
        const char* expectedDifficulty;
        int expectedDepth;
        bool safe;
    };
    // Unrecognised text falls back to the default: "yes" is not On, and depth 24 is read as 32.
    // Recognised difficulties come back capitalised ("Hard"), but the fallback is the lowercase
    // "normal".
    const Case cases[] = {
        { "ON\r\n", "hard\r\n", "16\r\n", "SAFE\r\n", true, "Hard", 16, true },
        { "off", "EASY", "32", "Normal", false, "Easy", 32, false },
        { "yes", "medium", "24", "", false, "normal", 32, false }, // an empty game mode counts as missing
        { "", "", "", "nonsense", false, "normal", 32, false },
    };
    // All four files are rewritten on each pass, so each case is read on its own. Only
    // GameMode.txt from the last case remains afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        folder.Write("Personalize.txt", c.personalize);
        folder.Write("DifficultyLevel.txt", c.difficulty);
        folder.Write("GraphicsMode.txt", c.depth);
        folder.Write("GameMode.txt", c.mode);
        ReadLaunchSettings();
        EXPECT_EQ(g_bPersonalize, c.personalizeOn);
        EXPECT_EQ(g_strDifficulty, c.expectedDifficulty);
        EXPECT_EQ(g_nColorDepth, c.expectedDepth);
        EXPECT_EQ(g_bSafeMode, c.safe);
    }
    // The empty game mode file was filled in; one that says something else is left alone.
    EXPECT_EQ(folder.Read("GameMode.txt"), "nonsense");
    // Falling back on odd or empty settings is not recorded as a data problem.
    EXPECT_TRUE(DataProblems().empty());
}

TEST_F(SettingsTest, DepthTwentyFourBecomesThirtyTwoAndIsSavedSo)
{
    folder.Write("GraphicsMode.txt", "24\r\n");
    ReadLaunchSettings();
    EXPECT_EQ(g_nColorDepth, 32);
    // SaveOptions writes the depth in use, so 24 is never written back.
    SaveOptions();
    EXPECT_EQ(folder.Read("GraphicsMode.txt"), "32\r\n");
}

TEST_F(SettingsTest, SafeModeRunsEasyButTheFileKeepsThePlayersChoice)
{
    folder.Write("GameMode.txt", "Safe\r\n");
    folder.Write("DifficultyLevel.txt", "Hard\r\n");
    // The lowercase name checks that an existing file is found and reused whatever its case.
    folder.Write("personalize.txt", "On\r\n");
    ReadLaunchSettings();
    ASSERT_TRUE(g_bSafeMode);
    PrepareGameStart();
    // Safe mode forces Easy for the running game but does not save it over the player's choice of
    // Hard.
    EXPECT_EQ(g_strDifficulty, "Easy");
    EXPECT_EQ(folder.Read("DifficultyLevel.txt"), "Hard\r\n");
    // Saved under the existing file's own spelling.
    EXPECT_EQ(folder.Read("personalize.txt"), "On\r\n");
    // No second file with the canonical spelling is created next to the existing one.
    EXPECT_FALSE(std::filesystem::exists(folder.Root() / "Personalize.txt"));
}

TEST_F(SettingsTest, SaveOptionsWritesTheCanonicalDifficulty)
{
    // Any difficulty that is not easy, hard or normal is saved as Normal.
    const std::pair<const char*, const char*> cases[] = {
        { "easy", "Easy" }, { "HARD", "Hard" }, { "normal", "Normal" }, { "whatever", "Normal" },
    };
    for (const auto& [difficulty, written] : cases) {
        g_strDifficulty = difficulty;
        // The depth is set on every pass to show that GraphicsMode.txt is written along with the
        // difficulty.
        g_nColorDepth = 16;
        SaveOptions();
        EXPECT_EQ(folder.Read("DifficultyLevel.txt"), std::string(written) + "\r\n");
        EXPECT_EQ(folder.Read("GraphicsMode.txt"), "16\r\n");
    }
}

TEST_F(SettingsTest, ScriptSetCopiesTheChosenVariantOverTheActiveScript)
{
    // Each script set name has an active file, a safemode variant and a normalmode variant. Only
    // the first and last names get files here.
    const std::string scripts = "Info/GlobalReferences/scripts/";
    const std::string first = kScriptSetNames[0];
    const std::string last = kScriptSetNames[kScriptSetSize - 1];
    for (const std::string& name : { first, last }) {
        folder.Write(scripts + name + ".txt", "active " + name);
        folder.Write(scripts + name + "safemode.txt", "easy " + name);
        folder.Write(scripts + name + "normalmode.txt", "normal " + name);
    }
    // true selects the safemode variant and false selects the normalmode one; the chosen variant
    // is copied over the active file.
    ApplyScriptSet(true);
    EXPECT_EQ(folder.Read(scripts + first + ".txt"), "easy " + first);
    EXPECT_EQ(folder.Read(scripts + last + ".txt"), "easy " + last);
    ApplyScriptSet(false);
    EXPECT_EQ(folder.Read(scripts + first + ".txt"), "normal " + first);
    EXPECT_EQ(folder.Read(scripts + last + ".txt"), "normal " + last);
    // The patients the game lacks altogether are not worth a report.
    EXPECT_TRUE(DataProblems().empty());
}

TEST_F(SettingsTest, ScriptSetKeepsTheActiveScriptWhenItsVariantIsMissing)
{
    // This active script exists but neither of its variants does.
    const std::string active = std::string("Info/GlobalReferences/scripts/") + kScriptSetNames[3] + ".txt";
    folder.Write(active, "active");
    ApplyScriptSet(true);
    EXPECT_EQ(folder.Read(active), "active");
    // Exactly one problem is recorded, for the variant that is missing while its active script
    // exists.
    ASSERT_EQ(DataProblems().size(), 1u);
    EXPECT_NE(DataProblems()[0].message.find("variant missing"), std::string::npos);
}

TEST_F(SettingsTest, ResetDeletesTheSavedGameAndBlanksPaintedCanvases)
{
    // DialogMode.txt and Personalize.txt are written too, to show that the reset leaves them in
    // place.
    for (const char* name : { "userdata.txt", "Helpsys.txt", "GameMode.txt", "DifficultyLevel.txt",
             "DialogMode2.txt", "DialogMode.txt", "Personalize.txt" })
        folder.Write(name, "x");
    const std::string canvas = "Info/GlobalReferences/Canvas/";
    // GlobalCanvas.bmp is the blank picture that is copied over every painted canvas.
    folder.Write(canvas + "GlobalCanvas.bmp", "blank");
    folder.Write(canvas + "house.BMP", "painted");
    // The ".bmp" match ignores case, so "house.BMP" is blanked as well.
    folder.Write(canvas + "tree.bmp.old", "painted"); // the name only has to contain ".bmp"
    folder.Write(canvas + "notes.txt", "painted");

    ResetSavedGame();
    for (const char* gone : { "userdata.txt", "Helpsys.txt", "GameMode.txt", "DifficultyLevel.txt", "DialogMode2.txt" })
        EXPECT_EQ(folder.Read(gone), "<missing>") << gone;
    EXPECT_EQ(folder.Read("DialogMode.txt"), "x"); // the age question is not asked again
    EXPECT_EQ(folder.Read("Personalize.txt"), "x");
    EXPECT_EQ(folder.Read(canvas + "house.BMP"), "blank");
    EXPECT_EQ(folder.Read(canvas + "tree.bmp.old"), "blank");
    EXPECT_EQ(folder.Read(canvas + "notes.txt"), "painted");
    // The blank canvas matches its own pattern and is overwritten with itself, so it stays blank.
    EXPECT_EQ(folder.Read(canvas + "GlobalCanvas.bmp"), "blank");

    // The next launch starts in normal mode again.
    ReadLaunchSettings();
    // GameMode.txt was deleted by the reset, so the launch falls back to normal mode and writes
    // the file again.
    EXPECT_FALSE(g_bSafeMode);
    EXPECT_EQ(folder.Read("GameMode.txt"), "Normal\r\n");
}

TEST_F(SettingsTest, ResetBesideAGameFolderThatCannotBeWrittenLeavesItAlone)
{
    // The game ships a saved game and a painting; the player's folder has its own.
    const std::string canvas = "Info/GlobalReferences/Canvas/";
    folder.Write("userdata.txt", "shipped");
    folder.Write("DialogMode.txt", "On");
    folder.Write(canvas + "GlobalCanvas.bmp", "blank");
    folder.Write(canvas + "house.bmp", "shipped");
    // From here on, writes go to the player's folder. The snapshot of the game folder is taken
    // first so it can be compared after every step.
    test::TempPlayerFolder player(folder);
    const std::string before = test::FolderSnapshot(folder.Root());
    ReadLaunchSettings();
    SaveOptions();
    WriteRunFlag(true);
    // These names differ in case from the shipped ones, to check that the reset still matches
    // them.
    ASSERT_TRUE(platform::WriteGameFileAtomic("\\HelpSys.txt", "help"));
    ASSERT_TRUE(platform::WriteGameFileAtomic("\\Info\\GlobalReferences\\Canvas\\House.bmp", "painted"));

    ResetSavedGame();
    // FileExists reports each of these as gone, although the snapshot comparison below shows that
    // the game folder's own userdata.txt was never removed.
    for (const char* gone : { "\\userdata.txt", "\\HelpSys.txt", "\\GameMode.txt", "\\DifficultyLevel.txt" })
        EXPECT_FALSE(FileExists(folder.Full(gone))) << gone;
    EXPECT_TRUE(FileExists(folder.Full("\\DialogMode.txt")));
    // The player's painted House.bmp, read back under its lowercase name, is replaced by the blank
    // canvas.
    EXPECT_EQ(player.Read(canvas + "house.bmp"), "blank");
    // Personalize.txt was written by SaveOptions above and survives the reset.
    EXPECT_EQ(player.Read("Personalize.txt"), "Off\r\n");
    EXPECT_EQ(test::FolderSnapshot(folder.Root()), before);
    EXPECT_TRUE(DataProblems().empty());

    // The next launch starts in normal mode again, in the player's folder.
    ReadLaunchSettings();
    EXPECT_EQ(player.Read("GameMode.txt"), "Normal\r\n");
    EXPECT_EQ(test::FolderSnapshot(folder.Root()), before);
}

// Without GlobalCanvas.bmp there is nothing to copy, so the painting stays and one problem is
// recorded.
TEST_F(SettingsTest, ResetWithoutABlankCanvasReportsAndKeepsThePaintings)
{
    folder.Write("Info/GlobalReferences/Canvas/house.bmp", "painted");
    ResetSavedGame();
    EXPECT_EQ(folder.Read("Info/GlobalReferences/Canvas/house.bmp"), "painted");
    EXPECT_EQ(DataProblems().size(), 1u);
}

TEST_F(SettingsTest, RunFlag)
{
    EXPECT_FALSE(RunFlagOn());
    WriteRunFlag(true);
    // The flag is stored as an "On" or "Off" line in GameRunning.txt.
    EXPECT_EQ(folder.Read("GameRunning.txt"), "On\r\n");
    EXPECT_TRUE(RunFlagOn());
    WriteRunFlag(false);
    EXPECT_EQ(folder.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_FALSE(RunFlagOn());
    std::filesystem::remove(folder.Root() / "GameRunning.txt");
    folder.Write("gamerunning.TXT", "on");
    // The file was created outside the game's own writes, so the folder listings are refreshed
    // before the lookup, which ignores case, can find "gamerunning.TXT".
    platform::RefreshGameFolderListings();
    EXPECT_TRUE(RunFlagOn());
}

} // namespace
} // namespace bc
