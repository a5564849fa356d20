/*
 * Tests the game-data checker on a small game written into a temporary folder: the complete game
 * must pass without any file added or changed, and each planted fault must make RunDataCheck
 * return kCheckFoundProblems and print a line that starts with an exact file:line: message text.
 * CheckedGame writes the base game, AddPlayAreas and AddPainting extend it, and each fault lambda
 * then breaks one file through Write, Replace or Remove before Check runs the checker with emptied
 * streams. Further tests cover faults in shared files, global scripts used by several objects, the
 * gcc output format and a folder that does not exist.
 */
#include "app/DataChecker.h"

#include "dialogs/controls/ButtonArt.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "shell/GameGlobals.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

namespace bc {
namespace {

// A real sound file (0.5 s of WMA).
std::string RealSound()
{
    // BC_TEST_FIXTURES names the fixture folder; a real sound is needed because the checker
    // decodes sound files, as the faults with an undecodable file show.
    return test::ReadRealFile(std::string(BC_TEST_FIXTURES) + "/sounds/short.wma");
}

// A small complete game: the three screens the game needs, a global sound,
// and an intro screen whose object uses every kind of file: data, states,
// animations with a picture, frames, a region file, sounds, scripts with a
// source file, and a children file naming a door.
class CheckedGame : public test::TempGameFolder {
public:
    CheckedGame()
    {
        // Empty registries must still exist: removing globalpictures.txt is reported as not found.
        Write("Info/globalgameobjects.txt", "");
        Write("Info/globalHotspotobjects.txt", "");
        Write("Info/globalpictures.txt", "");
        Write("Info/globalscriptstates.txt", "");
        Write("Info/globalsoundstates.txt", "chime\r\n\\Info\\chime.wma\r\nnonloop\r\nnothing\r\n");
        Write("Info/chime.wma", RealSound());
        Write("Info/doodle.wma", RealSound());
        // screens.txt lists descriptor paths one a line; tools and cursors are screens the game
        // needs, as the fault that drops cursors shows.
        Write("Info/screens.txt",
            "\\Info\\Screens\\intro\\object.txt\r\n\\Info\\Screens\\tools\\object.txt\r\n"
            "\\Info\\Screens\\cursors\\object.txt\r\n");
        Write("Info/Screens/tools/object.txt", Descriptor("overlay", "tools", "nothing", "nothing"));
        Write("Info/Screens/cursors/object.txt", Descriptor("overlay", "cursors", "nothing", "nothing"));
        // <CurrentDirectory> stands for the folder of the file it appears in; the expected
        // messages show it resolved to \Info\Screens\intro\.
        Write("Info/Screens/intro/object.txt",
            Descriptor("hall", "introscreen", "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\children.txt"));
        Write("Info/Screens/intro/children.txt", "<CurrentDirectory>\\door.txt\r\n");
        Write("Info/Screens/intro/door.txt", Descriptor("button", "door", "nothing", "nothing"));
        Write("Info/Screens/intro/data.txt",
            "<CurrentDirectory>\\states.txt\r\n<CurrentDirectory>\\animations.txt\r\n"
            "<CurrentDirectory>\\sounds.txt\r\n<CurrentDirectory>\\scripts.txt\r\nnothing\r\n");
        Write("Info/Screens/intro/states.txt", "default\r\nwelcome\r\nshow\r\nclick\r\nnothing\r\nnothing\r\n");
        Write("Info/Screens/intro/animations.txt",
            "<CurrentDirectory>\\intro.bmp\r\n<CurrentDirectory>\\frames.txt\r\n"
            "show\r\n100\r\nloop\r\nnothing\r\nback\r\nstatedone\r\n");
        Write("Info/Screens/intro/frames.txt",
            "back\r\n<CurrentDirectory>\\back.txt\r\n0\\800\r\n0\\600\r\n0\r\n0\r\n8\r\n8\r\nnothing\r\n");
        Write("Info/Screens/intro/back.txt", "all\r\n0\r\n0\r\n8\r\n8\r\n");
        Write("Info/Screens/intro/intro.bmp", platform::EncodeBitmap24(platform::Surface(8, 8)));
        Write("Info/Screens/intro/sounds.txt", "welcome\r\n<CurrentDirectory>\\welcome.wma\r\nnonloop\r\nnothing\r\n");
        Write("Info/Screens/intro/welcome.wma", RealSound());
        Write("Info/Screens/intro/scripts.txt", "click\r\n<CurrentDirectory>\\click.txt\r\nnothing\r\n");
        // The click changes to the intro screen itself, a screen that screens.txt lists; several
        // faults replace this message to plant a wrong screen, cursor or state.
        Write("Info/Screens/intro/click.txt",
            "begin\r\nif action = *mouseclick\r\nmtp cs_introscreen\r\nendif\r\nend\r\n");
        // What the windows before the game read.
        Write("Info/TimeToLoad.txt", "50\r\n100\r\n");
        Write("Info/rolemodel/patientobj.txt", Descriptor("patient", "rolemodel", "nothing", "nothing"));
        // Each button picture, plain and lit, is written as a 4x4 bitmap: ButtonPicturePath gives
        // a backslash game path, whose leading separator is dropped and whose separators become
        // slashes for Write.
        for (const ButtonArt& art : AllButtonArt())
            for (bool lit : { false, true }) {
                std::string relative = ButtonPicturePath(art.name, lit).substr(1);
                std::replace(relative.begin(), relative.end(), '\\', '/');
                Write(relative, platform::EncodeBitmap24(platform::Surface(4, 4)));
            }
    }

    static std::string Descriptor(const std::string& type, const std::string& name, const std::string& data,
        const std::string& children)
    {
        return type + "\r\n" + name + "\r\n0\r\n0\r\n800\r\n600\r\n" + data + "\r\n" + children + "\r\nnothing\r\n";
    }

    // Replaces the first occurrence of `from` in the file (it must be there).
    void Replace(const std::string& relative, const std::string& from, const std::string& to) const
    {
        std::string bytes = Read(relative);
        const std::size_t at = bytes.find(from);
        // An ASSERT in a void helper returns only from Replace: the test fails and the file is
        // left as it was.
        ASSERT_NE(at, std::string::npos) << relative << " lacks " << from;
        Write(relative, bytes.replace(at, from.size(), to));
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(Root() / relative); }

    // Every file and folder under the root.
    std::set<std::string> Listing() const
    {
        std::set<std::string> names;
        // Paths are kept relative to the root so two listings of the same folder compare equal.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Root()))
            names.insert(entry.path().lexically_relative(Root()).string());
        return names;
    }
};

class DataCheckerTest : public testing::Test {
protected:
    // The game-wide globals are reset before and after each test so that none sees what another
    // left behind.
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }

    int Check(const CheckedGame& game)
    {
        // Both streams are emptied first, so out holds only this run's problem lines and
        // PrintedLine sees nothing older.
        out.str("");
        err.str("");
        return RunDataCheck(game.Root(), out, err);
    }

    // Whether the check printed a whole line of its own that starts with the text.
    bool PrintedLine(const std::string& start) const
    {
        std::istringstream printed(out.str());
        // Only the start of a whole line counts: text found in the middle of a line does not
        // match.
        for (std::string line; std::getline(printed, line);)
            if (line.rfind(start, 0) == 0)
                return true;
        return false;
    }

    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DataCheckerTest, ACompleteGameHasNoProblemAndStaysUntouched)
{
    CheckedGame game;
    const std::set<std::string> before = game.Listing();
    EXPECT_EQ(Check(game), kCheckClean);
    EXPECT_EQ(out.str(), "");
    // Problem lines go to out and the summary to err, so a clean game prints nothing to out.
    EXPECT_NE(err.str().find("no problems"), std::string::npos) << err.str();
    // No run flag, log, settings or saved game: the check writes nothing.
    EXPECT_EQ(game.Listing(), before);
}

struct PlantedFault {
    const char* kind;
    std::function<void(const CheckedGame&)> plant;
    // The whole start of the line the checker must print.
    std::string expected;
};

TEST_F(DataCheckerTest, EachPlantedFaultIsReportedAtItsFileAndLine)
{
    const std::string intro = "Info/Screens/intro/";
    // Each expected text is the start of a line: the file that names the broken thing, the line
    // there, then the message, with game paths in backslash form.
    const std::vector<PlantedFault> faults {
        { "missing data file named by a data file", [&](const CheckedGame& g) { g.Remove(intro + "sounds.txt"); },
            "\\Info\\Screens\\intro\\data.txt:3: file \\Info\\Screens\\intro\\sounds.txt not found" },
        { "missing child descriptor", [&](const CheckedGame& g) { g.Replace(intro + "children.txt", "door.txt", "dor.txt"); },
            "\\Info\\Screens\\intro\\children.txt:1: file \\Info\\Screens\\intro\\dor.txt not found" },
        { "missing frame file", [&](const CheckedGame& g) { g.Remove(intro + "frames.txt"); },
            "\\Info\\Screens\\intro\\animations.txt:2: file \\Info\\Screens\\intro\\frames.txt not found" },
        { "missing region file", [&](const CheckedGame& g) { g.Remove(intro + "back.txt"); },
            "\\Info\\Screens\\intro\\frames.txt:2: file \\Info\\Screens\\intro\\back.txt not found" },
        { "missing script source", [&](const CheckedGame& g) { g.Remove(intro + "click.txt"); },
            "\\Info\\Screens\\intro\\scripts.txt:2: file \\Info\\Screens\\intro\\click.txt not found" },
        { "missing picture", [&](const CheckedGame& g) { g.Remove(intro + "intro.bmp"); },
            "\\Info\\Screens\\intro\\animations.txt:1: file \\Info\\Screens\\intro\\intro.bmp not found" },
        { "missing sound file", [&](const CheckedGame& g) { g.Remove(intro + "welcome.wma"); },
            "\\Info\\Screens\\intro\\sounds.txt:2: file \\Info\\Screens\\intro\\welcome.wma not found" },
        { "sound file that cannot be decoded, loaded at once", [&](const CheckedGame& g) {
             g.Write(intro + "welcome.wma", "not a sound");
             g.Replace(intro + "sounds.txt", "nonloop\r\nnothing", "nonloop\r\nload");
         },
            "\\Info\\Screens\\intro\\sounds.txt:2: message box: " },
        { "sound file that cannot be decoded", [&](const CheckedGame& g) { g.Write(intro + "welcome.wma", "not a sound"); },
            "\\Info\\Screens\\intro\\welcome.wma: The sound file " },
        { "missing global sound file", [&](const CheckedGame& g) { g.Remove("Info/chime.wma"); },
            "\\Info\\globalsoundstates.txt:2: file \\Info\\chime.wma not found" },
        { "missing registry", [&](const CheckedGame& g) { g.Remove("Info/globalpictures.txt"); },
            "\\Info\\globalpictures.txt: not found" },
        { "missing screen descriptor", [&](const CheckedGame& g) { g.Remove("Info/Screens/tools/object.txt"); },
            "\\Info\\screens.txt:2: file \\Info\\Screens\\tools\\object.txt not found" },
        { "number expected", [&](const CheckedGame& g) { g.Replace(intro + "object.txt", "800", "wide"); },
            "\\Info\\Screens\\intro\\object.txt:5: number expected" },
        { "number expected in a frame", [&](const CheckedGame& g) { g.Replace(intro + "frames.txt", "8\r\n8", "8\r\neight"); },
            "\\Info\\Screens\\intro\\frames.txt:8: number expected" },
        { "unknown type name", [&](const CheckedGame& g) { g.Replace(intro + "door.txt", "button", "buton"); },
            "\\Info\\Screens\\intro\\door.txt:1: unknown type name 'buton'" },
        { "state names a missing sound", [&](const CheckedGame& g) { g.Replace(intro + "states.txt", "welcome", "welcom"); },
            "\\Info\\Screens\\intro\\states.txt:2: state 'default' names sound 'welcom', which object 'introscreen' lacks" },
        { "state names a missing animation", [&](const CheckedGame& g) { g.Replace(intro + "states.txt", "show", "shown"); },
            "\\Info\\Screens\\intro\\states.txt:3: state 'default' names animation 'shown', which object 'introscreen' lacks" },
        { "state names a missing script", [&](const CheckedGame& g) { g.Replace(intro + "states.txt", "click", "clack"); },
            "\\Info\\Screens\\intro\\states.txt:4: state 'default' names script 'clack', which object 'introscreen' lacks" },
        { "frame missing from the frame file", [&](const CheckedGame& g) { g.Replace(intro + "animations.txt", "back", "front"); },
            "\\Info\\Screens\\intro\\animations.txt:7: frame 'front' is not in the frame file" },
        { "animation without statedone", [&](const CheckedGame& g) { g.Replace(intro + "animations.txt", "statedone\r\n", ""); },
            "\\Info\\Screens\\intro\\animations.txt:3: animation 'show' has no \"statedone\"" },
        { "unclosed script block", [&](const CheckedGame& g) { g.Replace(intro + "click.txt", "endif\r\nend\r\n", "endif\r\n"); },
            "\\Info\\Screens\\intro\\click.txt:4: script 'click': a block is still open" },
        { "duplicate registry name", [&](const CheckedGame& g) {
             g.Write("Info/globalsoundstates.txt", g.Read("Info/globalsoundstates.txt") + "Chime\r\n\\Info\\chime.wma\r\nloop\r\nnothing\r\n");
         },
            "\\Info\\globalsoundstates.txt:5: duplicate registry name 'Chime'" },
        { "screen change to an unlisted screen", [&](const CheckedGame& g) { g.Replace(intro + "click.txt", "cs_introscreen", "cs_hall"); },
            "\\Info\\Screens\\intro\\click.txt:3: message 'cs_hall' names screen 'hall', which \\Info\\screens.txt does not list" },
        { "cursor change to a cursor that no global object is", [&](const CheckedGame& g) {
             // cursor_bandage needs a global object named bandagecursor, and globalgameobjects.txt
             // is empty in this game.
             g.Replace(intro + "click.txt", "mtp cs_introscreen", "mtp cursor_bandage");
         },
            "\\Info\\Screens\\intro\\click.txt:3: message 'cursor_bandage' names cursor 'bandage', but there is no global object 'bandagecursor'" },
        { "script changes to a missing state", [&](const CheckedGame& g) { g.Replace(intro + "click.txt", "mtp cs_introscreen", "change open"); },
            "\\Info\\Screens\\intro\\click.txt:3: 'change open': object 'introscreen' has no state 'open'" },
        { "missing button picture", [&](const CheckedGame& g) { g.Remove("Info/Dialogs/Buttons/oklit.bmp"); },
            "\\Info\\Dialogs\\Buttons\\oklit.bmp: not found" },
        { "missing role model", [&](const CheckedGame& g) { g.Remove("Info/rolemodel/patientobj.txt"); },
            "\\Info\\rolemodel\\patientobj.txt: not found" },
        { "loading percentage that is no number", [&](const CheckedGame& g) { g.Replace("Info/TimeToLoad.txt", "50", "half"); },
            "\\Info\\TimeToLoad.txt:1: percentage expected" },
        { "a screen the game needs is not listed", [&](const CheckedGame& g) {
             // Removing the cursors line leaves screens.txt without a screen the game needs.
             g.Replace("Info/screens.txt", "\\Info\\Screens\\cursors\\object.txt\r\n", "");
         },
            "\\Info\\screens.txt: no screen 'cursors'" },
    };
    for (const PlantedFault& fault : faults) {
        SCOPED_TRACE(fault.kind);
        // A fresh game for each fault keeps faults from piling up; SCOPED_TRACE tags any failure
        // with the fault's kind.
        CheckedGame game;
        fault.plant(game);
        EXPECT_EQ(Check(game), kCheckFoundProblems);
        EXPECT_TRUE(PrintedLine(fault.expected)) << out.str();
    }
}

TEST_F(DataCheckerTest, AFaultInASharedFileIsReportedOnce)
{
    CheckedGame game;
    // Two doors share one data file whose state names a sound neither has.
    game.Write("Info/Screens/intro/children.txt", "<CurrentDirectory>\\door.txt\r\n<CurrentDirectory>\\door2.txt\r\n");
    const std::string shared = "\\Info\\Screens\\intro\\doordata.txt";
    game.Write("Info/Screens/intro/door.txt", CheckedGame::Descriptor("button", "door", shared, "nothing"));
    game.Write("Info/Screens/intro/door2.txt", CheckedGame::Descriptor("button", "door2", shared, "nothing"));
    game.Write("Info/Screens/intro/doordata.txt",
        "<CurrentDirectory>\\doorstates.txt\r\nnothing\r\nnothing\r\n<CurrentDirectory>\\nodoor.txt\r\nnothing\r\n");
    game.Write("Info/Screens/intro/doorstates.txt", "default\r\nknock\r\nnothing\r\nnothing\r\nnothing\r\nnothing\r\n");

    EXPECT_EQ(Check(game), kCheckFoundProblems);
    // out is compared whole, so a second report of either fault fails the test; err must count 2
    // problems.
    EXPECT_EQ(out.str(),
        "\\Info\\Screens\\intro\\doordata.txt:4: file \\Info\\Screens\\intro\\nodoor.txt not found\n"
        "\\Info\\Screens\\intro\\doorstates.txt:2: state 'default' names sound 'knock', which object 'door' lacks\n");
    EXPECT_NE(err.str().find("2 problems"), std::string::npos) << err.str();
}

TEST_F(DataCheckerTest, GlobalScriptsAreCheckedForEachObjectThatUsesThem)
{
    CheckedGame game;
    // A door script that changes to the screen named like the door: fine for
    // the door named after a screen, a fault for the other.
    game.Write("Info/globalscriptstates.txt", "doorclick\r\n\\Info\\door.txt\r\nnothing\r\n");
    // <objectname> is filled in per object, so the one global script sends cs_tools for the door
    // named tools, a listed screen, and cs_attic for the other.
    game.Write("Info/door.txt", "begin\r\nmtp cs_<objectname>\r\nend\r\n");
    game.Write("Info/Screens/intro/children.txt", "<CurrentDirectory>\\door.txt\r\n<CurrentDirectory>\\door2.txt\r\n");
    const std::string data = "\\Info\\Screens\\intro\\doordata.txt";
    game.Write("Info/Screens/intro/door.txt", CheckedGame::Descriptor("button", "tools", data, "nothing"));
    game.Write("Info/Screens/intro/door2.txt", CheckedGame::Descriptor("button", "attic", data, "nothing"));
    game.Write("Info/Screens/intro/doordata.txt",
        "nothing\r\nnothing\r\nnothing\r\n<CurrentDirectory>\\doorscripts.txt\r\nnothing\r\n");
    game.Write("Info/Screens/intro/doorscripts.txt", "globalscript_doorclick\r\nnothing\r\nnothing\r\n");

    EXPECT_EQ(Check(game), kCheckFoundProblems);
    // The fault is reported once, at the global script's own file and line, naming the screen of
    // the object whose name is not listed.
    EXPECT_EQ(out.str(), "\\Info\\door.txt:2: message 'cs_attic' names screen 'attic', which \\Info\\screens.txt does not list\n");
}

// The intro screen of CheckedGame with a shooter, a bobbler and a breaker,
// whose cells have every state and sound their games use.
void AddPlayAreas(const CheckedGame& game)
{
    const std::string intro = "Info/Screens/intro/";
    game.Write(intro + "children.txt", "<CurrentDirectory>\\shooter.txt\r\n<CurrentDirectory>\\bobbler.txt\r\n"
                                       "<CurrentDirectory>\\breaker.txt\r\n");
    for (const char* kind : { "shooter", "bobbler", "breaker" })
        game.Write(intro + kind + ".txt", CheckedGame::Descriptor(std::string(kind) == "breaker" ? "playareablinker"
                                                                                                 : std::string("playarea") + kind,
                                              kind, "<CurrentDirectory>\\areadata.txt", "nothing"));
    // The sixth line of the area data names the cell file, which is where a missing cells.txt is
    // reported.
    game.Write(intro + "areadata.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\nnothing\r\n<CurrentDirectory>\\cells.txt\r\n");
    game.Write(intro + "cells.txt", "cells\r\n1\r\n1\r\n<CurrentDirectory>\\celllist.txt\r\n-\r\n-\r\n");
    // Three lines are the fewest a shooter's cell list may have; one line is a fault.
    game.Write(intro + "celllist.txt", "\\Info\\cell.txt\r\n\\Info\\cell.txt\r\n\\Info\\cell.txt\r\n");
    // One formation: the point 100 50 closed with '*'. Points after the last '*', an x without a
    // y, or no '*' at all are faults.
    game.Write("Info/shooterdata.txt", "100 50 *");
    game.Write("Info/cell.txt", "\\Info\\cellstates.txt\r\nnothing\r\n\\Info\\cellsounds.txt\r\nnothing\r\n-\r\n");
    // Two states of six lines, default and bad; writing either in another case is a fault, because
    // the arcade games compare cell states as written.
    game.Write("Info/cellstates.txt", "default\r\nnothing\r\nnothing\r\nnothing\r\n-\r\n-\r\nbad\r\nnothing\r\nnothing\r\nnothing\r\n-\r\n-\r\n");
    std::string sounds;
    // hit, fire, owww and bounce are the cell sounds the checked games look for; a sounds file
    // with only hit makes the shooter's cell miss fire.
    for (const char* name : { "hit", "fire", "owww", "bounce" })
        sounds += std::string(name) + "\r\n\\Info\\chime.wma\r\nnonloop\r\n-\r\n";
    game.Write("Info/cellsounds.txt", sounds);
    // The bobbler and breaker read fixed data files in Info/introscreen/, whose folder name
    // matches the intro screen's object name; each is a copy of the cell data.
    for (const char* file : { "gooddata", "cell1data", "cell2data", "cell3data", "cell4data", "cell5data", "cell6data",
             "balldata", "paddledata" })
        game.Write(std::string("Info/introscreen/") + file + ".txt", game.Read("Info/cell.txt"));
}

TEST_F(DataCheckerTest, PlayAreasHaveTheirCellFilesFormationsAndCellsChecked)
{
    {
        CheckedGame game;
        AddPlayAreas(game);
        EXPECT_EQ(Check(game), kCheckClean) << out.str();
        // Eleven lines name enemies of looks 2 to 10 only.
        std::string list;
        for (int line = 1; line <= 11; ++line)
            list += "\\Info\\cell.txt\r\n";
        game.Write("Info/Screens/intro/celllist.txt", list);
        EXPECT_EQ(Check(game), kCheckClean) << out.str();
    }
    // Paths the checker builds itself appear in lower case in these messages (\info\...), while
    // paths read from data files keep the case they were written in.
    const std::vector<PlantedFault> faults {
        { "points after the last star", [](const CheckedGame& g) { g.Write("Info/shooterdata.txt", "100 50 *\r\n"
                                                                                                   "  7 8"); },
            "\\info\\shooterdata.txt:2: 1 point after the last '*' belongs to no formation" },
        { "odd number of coordinates", [](const CheckedGame& g) { g.Write("Info/shooterdata.txt", "100 50 7 *"); },
            "\\info\\shooterdata.txt:1: x '7' has no y" },
        { "no closed formation", [](const CheckedGame& g) { g.Write("Info/shooterdata.txt", "100 50"); },
            "\\info\\shooterdata.txt:1: no formation closed with '*'" },
        { "no formation file", [](const CheckedGame& g) { g.Remove("Info/shooterdata.txt"); },
            "\\info\\shooterdata.txt: not found" },
        { "short cell list", [](const CheckedGame& g) { g.Write("Info/Screens/intro/celllist.txt", "\\Info\\cell.txt\r\n"); },
            "\\Info\\Screens\\intro\\celllist.txt:1: a shooter's cell list needs at least 3 lines" },
        { "missing cell list", [](const CheckedGame& g) { g.Remove("Info/Screens/intro/celllist.txt"); },
            "\\Info\\Screens\\intro\\cells.txt:4: file \\Info\\Screens\\intro\\celllist.txt not found" },
        { "missing cell file", [](const CheckedGame& g) { g.Remove("Info/Screens/intro/cells.txt"); },
            "\\Info\\Screens\\intro\\areadata.txt:6: file \\Info\\Screens\\intro\\cells.txt not found" },
        { "short cell file", [](const CheckedGame& g) { g.Write("Info/Screens/intro/cells.txt", "cells\r\nmany\r\n"); },
            "\\Info\\Screens\\intro\\cells.txt:2: number expected" },
        { "missing cell data file in the list", [](const CheckedGame& g) {
             g.Write("Info/Screens/intro/celllist.txt", "\\Info\\cell.txt\r\n\\Info\\nocell.txt\r\n\\Info\\cell.txt\r\n");
         },
            "\\Info\\Screens\\intro\\celllist.txt:2: file \\Info\\nocell.txt not found" },
        { "missing bobbler data file", [](const CheckedGame& g) { g.Remove("Info/introscreen/cell4data.txt"); },
            "\\info\\introscreen\\cell4data.txt: not found" },
        { "cell without the state the game switches to", [](const CheckedGame& g) {
             // A cell data file whose states file is nothing: the breaker's cell named shot1 then
             // lacks the default state.
             g.Write("Info/introscreen/balldata.txt", "nothing\r\nnothing\r\nnothing\r\nnothing\r\n-\r\n");
         },
            "\\info\\introscreen\\balldata.txt:1: cell 'shot1' of play area 'breaker' has no state 'default'" },
        { "cell state \"default\" in another letter case", [](const CheckedGame& g) {
             g.Replace("Info/cellstates.txt", "default", "Default");
         },
            "\\Info\\cellstates.txt:1: cell state 'Default' differs from \"default\" only in letter case; the arcade "
            "games compare cell states as written, so they never see it" },
        { "cell state \"bad\" in another letter case", [](const CheckedGame& g) {
             g.Replace("Info/cellstates.txt", "bad", "BAD");
         },
            "\\Info\\cellstates.txt:7: cell state 'BAD' differs from \"bad\" only in letter case" },
        { "shooter cell list of 12 lines", [](const CheckedGame& g) {
             std::string list;
             for (int line = 1; line <= 12; ++line)
                 list += "\\Info\\cell.txt\r\n";
             g.Write("Info/Screens/intro/celllist.txt", list);
         },
            "\\Info\\Screens\\intro\\celllist.txt:11: a shooter's cell list of 12 lines or more (this one has 12) "
            "makes this line look 11: the enemy of look 11 in the first place of a formation is named 'cell111', as the "
            "cannon is, and the cannon is then not drawn" },
        { "cell without a sound the game plays", [](const CheckedGame& g) {
             g.Write("Info/cellsounds.txt", "hit\r\n\\Info\\chime.wma\r\nnonloop\r\n-\r\n");
         },
            "\\Info\\cell.txt:3: cell 'cell111' of play area 'shooter' has no sound 'fire'" },
    };
    for (const PlantedFault& fault : faults) {
        SCOPED_TRACE(fault.kind);
        CheckedGame game;
        AddPlayAreas(game);
        fault.plant(game);
        EXPECT_EQ(Check(game), kCheckFoundProblems);
        EXPECT_TRUE(PrintedLine(fault.expected)) << out.str();
    }
}

// The checked game with a canvas on its intro screen and what a canvas needs:
// pen and stamp lists with their bitmaps, the blank canvas, the border and
// the global canvas; the intro's click takes the pen.
void AddPainting(const CheckedGame& game)
{
    const std::string picture = platform::EncodeBitmap24(platform::Surface(8, 8));
    // A pen line needs at least a name and a bitmap file, checked in the pen folder; a line with
    // only a name is the planted fault.
    game.Write("Info/GlobalReferences/Buttons/Pens/PenData.txt", "round round.bmp pen\r\n");
    game.Write("Info/GlobalReferences/Buttons/Pens/round.bmp", picture);
    game.Write("Info/GlobalReferences/Buttons/Stamps/StampData.txt", "star star.bmp\r\n");
    game.Write("Info/GlobalReferences/Buttons/Stamps/star.bmp", picture);
    // GlobalCanvas.bmp is the blank picture, reported as globalcanvas.bmp when missing; easel.bmp,
    // another bitmap of this folder, must be readable as a picture.
    game.Write("Info/GlobalReferences/Canvas/GlobalCanvas.bmp", picture);
    game.Write("Info/GlobalReferences/Canvas/easel.bmp", picture);
    // The border and a canvasobject named GlobalCanvas are the global objects the canvas faults
    // check for.
    game.Write("Info/globalgameobjects.txt", "\\Info\\border.txt\r\n\\Info\\globalcanvas.txt\r\n");
    game.Write("Info/border.txt", CheckedGame::Descriptor("button", "border", "nothing", "nothing"));
    game.Write("Info/globalcanvas.txt", CheckedGame::Descriptor("canvasobject", "GlobalCanvas", "nothing", "nothing"));
    game.Write("Info/Screens/intro/children.txt", "<CurrentDirectory>\\door.txt\r\n<CurrentDirectory>\\easel.txt\r\n");
    game.Write("Info/Screens/intro/easel.txt", CheckedGame::Descriptor("canvasobject", "easel", "nothing", "nothing"));
    // The click now sends a pen change to the canvas objects; the named pen must appear in
    // PenData.txt or StampData.txt.
    game.Replace("Info/Screens/intro/click.txt", "mtp cs_introscreen", "mtp totype_canvasobject_changepen_round");
}

TEST_F(DataCheckerTest, AGameWithACanvasHasWhatACanvasNeeds)
{
    {
        CheckedGame game;
        AddPainting(game);
        EXPECT_EQ(Check(game), kCheckClean) << out.str();
    }
    const std::string pens = "Info/GlobalReferences/Buttons/Pens/";
    const std::vector<PlantedFault> faults {
        { "no pen list", [&](const CheckedGame& g) { g.Remove(pens + "PenData.txt"); },
            "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt: not found; the canvases have no pens" },
        { "no stamp list", [&](const CheckedGame& g) { g.Remove("Info/GlobalReferences/Buttons/Stamps/StampData.txt"); },
            "\\Info\\GlobalReferences\\Buttons\\Stamps\\StampData.txt: not found; the canvases have no stamps" },
        { "a pen's bitmap missing", [&](const CheckedGame& g) { g.Remove(pens + "round.bmp"); },
            "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt:1: file \\Info\\GlobalReferences\\Buttons\\Pens\\round.bmp "
            "not found" },
        { "a pen line without a bitmap", [&](const CheckedGame& g) { g.Write(pens + "PenData.txt", "round\r\n"); },
            "\\Info\\GlobalReferences\\Buttons\\Pens\\PenData.txt:1: a pen needs a name and a bitmap file" },
        { "no blank canvas", [&](const CheckedGame& g) { g.Remove("Info/GlobalReferences/Canvas/GlobalCanvas.bmp"); },
            "\\Info\\GlobalReferences\\Canvas\\globalcanvas.bmp: not found; the canvases have no blank picture" },
        { "a canvas picture that cannot be read",
            [&](const CheckedGame& g) { g.Write("Info/GlobalReferences/Canvas/easel.bmp", "BM"); },
            "\\Info\\GlobalReferences\\Canvas\\easel.bmp: cannot be read as a picture" },
        { "no border", [&](const CheckedGame& g) { g.Write("Info/globalgameobjects.txt", "\\Info\\globalcanvas.txt\r\n"); },
            "\\Info\\globalgameobjects.txt: no global object 'border'" },
        { "a global canvas that is no canvas",
            [&](const CheckedGame& g) { g.Replace("Info/globalcanvas.txt", "canvasobject", "button"); },
            "\\Info\\globalgameobjects.txt: no global object 'GlobalCanvas' of type canvasobject" },
        { "a pen that no list has",
            [&](const CheckedGame& g) { g.Replace("Info/Screens/intro/click.txt", "changepen_round", "changepen_square"); },
            "\\Info\\Screens\\intro\\click.txt:3: message 'totype_canvasobject_changepen_square' names pen 'square', "
            "which neither PenData.txt nor StampData.txt lists" },
    };
    for (const PlantedFault& fault : faults) {
        SCOPED_TRACE(fault.kind);
        CheckedGame game;
        AddPainting(game);
        fault.plant(game);
        EXPECT_EQ(Check(game), kCheckFoundProblems);
        EXPECT_TRUE(PrintedLine(fault.expected)) << out.str();
    }
}

// Editors jump to compiler errors: the file on the disk, its line, "error:".
TEST_F(DataCheckerTest, GccFormatNamesEachProblemsFileOnTheDisk)
{
    CheckedGame game;
    const std::string intro = "Info/Screens/intro/";
    game.Remove(intro + "sounds.txt");         // at the line of a file that exists
    game.Remove("Info/doodle.wma");            // a whole file, which does not exist
    game.Replace(intro + "click.txt", "cs_introscreen", "cs_hall");
    game.Write("Info/Screens/Intro2/object.txt", "hall\r\nintro2\r\n"); // the letter case on the disk counts
    // screens.txt names the new screen as \info\screens\INTRO2, but the gcc line must use the case
    // on the disk, Intro2; its two-line descriptor is the fault reported there.
    game.Write("Info/screens.txt", game.Read("Info/screens.txt") + "\\info\\screens\\INTRO2\\object.txt\r\n");
    // The plain run comes first so its line count can be compared with the gcc run.
    const std::string plain = [&] {
        Check(game);
        return out.str();
    }();
    out.str("");
    err.str("");
    EXPECT_EQ(RunDataCheck(game.Root(), out, err, CheckFormat::Gcc), kCheckFoundProblems);
    // Gcc lines start with the absolute, normalised root, then the relative path on the disk with
    // forward slashes, the line and "error:".
    const std::string root = std::filesystem::absolute(game.Root()).lexically_normal().string();
    EXPECT_TRUE(PrintedLine(root + "/Info/Screens/intro/data.txt:3: error: file \\Info\\Screens\\intro\\sounds.txt not found"))
        << out.str();
    // A problem with a whole file has no line number, just the path and "error:".
    EXPECT_TRUE(PrintedLine(root + "/Info/doodle.wma: error: not found; the game plays no music")) << out.str();
    EXPECT_TRUE(PrintedLine(root + "/Info/Screens/intro/click.txt:3: error: message 'cs_hall' names screen 'hall'"))
        << out.str();
    EXPECT_TRUE(PrintedLine(root + "/Info/Screens/Intro2/object.txt:3: error: descriptor has 2 lines")) << out.str();
    // The same problems, one a line, as in the plain form.
    const std::string gcc = out.str();
    EXPECT_EQ(std::count(gcc.begin(), gcc.end(), '\n'), std::count(plain.begin(), plain.end(), '\n'));
    EXPECT_NE(err.str().find("problems in"), std::string::npos) << err.str();
}

TEST_F(DataCheckerTest, AFolderThatCannotBeUsedIsAProblem)
{
    CheckedGame game;
    const std::filesystem::path missing = game.Root() / "no such folder";
    // A folder that does not exist counts as a found problem, and the printed report names that
    // folder.
    EXPECT_EQ(RunDataCheck(missing, out, err), kCheckFoundProblems);
    EXPECT_NE(out.str().find("no such folder"), std::string::npos) << out.str();
}

} // namespace
} // namespace bc
