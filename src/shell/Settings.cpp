/*
 * Keeps the game's small setting files, each a single line in the game folder, and the launch-time
 * global settings read from and saved to them. It also swaps script variants, blanks painted
 * canvases, resets a saved game and keeps the running flag. ReadLaunchSettings fills the globals
 * from the files; SaveOptions writes them back; PrepareGameStart saves before applying the
 * safe-mode difficulty.
 */
#include "shell/Settings.h"

#include "platform/files/GameFolder.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"

namespace bc {

// Each name is a base to which ApplyScriptSet adds ".txt" for the active script, or a mode suffix
// for one of its two variants.
const char* const kScriptSetNames[kScriptSetSize] = {
    "DogHouseBaseBobblerpatientillnessstate",
    "DogHouseRoofShooterpatientillnessstate",
    "DogHouseWindowBlinkerpatientsecondtolastillnessstate",
    "HorseBarnShooterpatientillnessstate",
    "HorseChimneyBobblerpatientillnessstate",
    "HorseStableBobblerpatientsecondtolastillnessstate",
    "TreeTrunkBlinkerpatientillnessstate",
    "TreeLeavesBobblerpatientillnessstate",
    "TreeDoorShooterpatientsecondtolastillnessstate",
    "CowBarnShooterpatientillnessstate",
    "CowWindowBobblerpatientillnessstate",
    "CowRoofBobblerpatientsecondtolastillnessstate",
    "BeanstalkBaseBlinkerpatientillnessstate",
    "BeanstalkWindowBlinkerpatientillnessstate",
    "BeanstalkDecorationsBobblerpatientsecondtolastillnessstate",
    "TigerBaseShooterpatientillnessstate",
    "TigerFountainShooterpatientillnessstate",
    "TigerShrubsBobblerpatientsecondtolastillnessstate",
    "KangarooHouseShooterpatientillnessstate",
    "KangarooRoofShooterpatientillnessstate",
    "KangarooPouchBobblerpatientsecondtolastillnessstate",
    "BambooBaseShooterpatientillnessstate",
    "BambooRoofShooterpatientillnessstate",
    "BambooTreesBlinkerpatientsecondtolastillnessstate",
    "PenguinHouseBlinkerpatientillnessstate",
    "PenguinWalrusSculptureBobblerpatientillnessstate",
    "PenguinPenguinSculptureBlinkerpatientsecondtolastillnessstate",
    "PigHomeBlinkerpatientillnessstate",
    "PigChimneyBobblerpatientillnessstate",
    "PigBushShooterpatientsecondtolastillnessstate",
    "GingerbreadHouseShooterpatientillnessstate",
    "GingerbreadCandyCaneShooterpatientillnessstate",
    "GingerbreadCandyBobblerpatientsecondtolastillnessstate",
    "GiraffeHomeShooterpatientillnessstate",
    "GiraffeDoorBlinkerpatientillnessstate",
    "GiraffeChimneyBobblerpatientsecondtolastillnessstate",
};

namespace {

std::string SettingPath(const std::string& name)
{
    return g_strGamePath + "\\" + name;
}

} // namespace

// Gives the first line, trimmed, or "" when the file is missing or cannot be opened, so an empty
// file and a missing one look the same.
std::string ReadSettingFile(const std::string& name)
{
    const std::string path = SettingPath(name);
    if (!FileExists(path))
        return {};
    auto file = OpenGameFile(path, FileMode::Read, false);
    return file ? Trim(file->ReadLine()) : std::string();
}

// When the file cannot be opened nothing is written and no error is returned.
void WriteSettingFile(const std::string& name, const std::string& value)
{
    auto file = OpenGameFile(SettingPath(name), FileMode::Write, true);
    if (!file)
        return;
    file->WriteLine(value);
    file->Close();
}

void ReadLaunchSettings()
{
    // Safe mode stays off until GameMode.txt is read at the end.
    g_bSafeMode = false;

    g_bPersonalize = EqualsNoCase(ReadSettingFile("Personalize.txt"), "on");

    const std::string difficulty = ReadSettingFile("DifficultyLevel.txt");
    if (EqualsNoCase(difficulty, "easy"))
        g_strDifficulty = "Easy";
    else if (EqualsNoCase(difficulty, "hard"))
        g_strDifficulty = "Hard";
    else
        g_strDifficulty = "normal";

    const std::string depth = ReadSettingFile("GraphicsMode.txt");
    // Any text other than exactly "16", a missing file included, selects 32.
    g_nColorDepth = depth == "16" ? 16 : 32;

    // A missing or empty GameMode.txt is created as "Normal", so the game starts outside safe
    // mode; only "safe" in any case turns it on.
    if (ReadSettingFile("GameMode.txt").empty())
        WriteSettingFile("GameMode.txt", "Normal");
    g_bSafeMode = EqualsNoCase(ReadSettingFile("GameMode.txt"), "safe");
}

void SaveOptions()
{
    WriteSettingFile("Personalize.txt", g_bPersonalize ? "On" : "Off");
    WriteSettingFile("GraphicsMode.txt", g_nColorDepth == 32 ? "32" : "16");
    // Any difficulty other than easy or hard, in any case, is stored as "Normal".
    std::string difficulty = "Normal";
    if (EqualsNoCase(g_strDifficulty, "easy"))
        difficulty = "Easy";
    else if (EqualsNoCase(g_strDifficulty, "hard"))
        difficulty = "Hard";
    WriteSettingFile("DifficultyLevel.txt", difficulty);
}

void PrepareGameStart()
{
    // Saving comes first, so the Easy forced by safe mode reaches only the running game and
    // DifficultyLevel.txt keeps the player's choice.
    SaveOptions();
    if (g_bSafeMode)
        g_strDifficulty = "Easy";
}

void ApplyScriptSet(bool easy)
{
    const std::string folder = g_strGamePath + "\\Info\\GlobalReferences\\scripts\\";
    for (const char* name : kScriptSetNames) {
        const std::string active = folder + name + ".txt";
        // Example: with easy, the base name plus "safemode.txt" is copied over the base name plus
        // ".txt"; otherwise the "normalmode.txt" variant is.
        const std::string chosen = folder + name + (easy ? "safemode.txt" : "normalmode.txt");
        const std::string other = folder + name + (easy ? "normalmode.txt" : "safemode.txt");
        if (!FileExists(chosen)) {
            // A game without this patient has none of the three files; only a
            // set that is there in part is worth a report.
            if (FileExists(active) || FileExists(other))
                ReportDataProblem(chosen, 0, "script variant missing; the active script is kept");
            continue;
        }
        if (!platform::CopyGameFile(chosen, active))
            ReportDataProblem(active, 0, "cannot copy the script variant over it");
    }
}

void BlankPaintedCanvases()
{
    // Every bitmap in the canvas folder except GlobalCanvas.bmp is overwritten with it; the ".bmp"
    // test matches anywhere in the name, ignoring case.
    const std::string folder = g_strGamePath + "\\Info\\GlobalReferences\\Canvas";
    const std::string blank = folder + "\\GlobalCanvas.bmp";
    const bool haveBlank = FileExists(blank);
    for (const std::string& name : platform::ListGameFolder(folder)) {
        if (!ContainsNoCase(name, ".bmp") || EqualsNoCase(name, "GlobalCanvas.bmp"))
            continue;
        const std::string painted = folder + "\\" + name;
        if (!haveBlank) {
            // Without the blank canvas each painted canvas gets its own report and is left as it
            // is.
            ReportDataProblem(blank, 0, "missing; canvas " + name + " is not blanked");
            continue;
        }
        if (!platform::CopyGameFile(blank, painted))
            ReportDataProblem(painted, 0, "cannot blank the canvas");
    }
}

void ResetSavedGame()
{
    // Each file is deleted only if present, so a reset on a fresh folder changes nothing but the
    // canvases.
    for (const char* name : { "userdata.txt", "HelpSys.txt", "GameMode.txt", "DifficultyLevel.txt", "DialogMode2.txt" })
        DeleteFileIfExists(SettingPath(name));
    BlankPaintedCanvases();
}

void WriteRunFlag(bool running)
{
    WriteSettingFile("GameRunning.txt", running ? "On" : "Off");
}

bool RunFlagOn()
{
    // A missing flag file reads as "", so the flag counts as off.
    return EqualsNoCase(ReadSettingFile("GameRunning.txt"), "on");
}

} // namespace bc
