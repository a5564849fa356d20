/*
 * Runs scripted clicks, moves and waits through the headless harness on a demo game folder, then
 * checks the final dump of objects. Play resets the game globals and writes the difficulty file.
 * It then runs the script with a dump and a quit appended, and returns the harness status together
 * with everything the harness wrote. Line pulls one object's line out of that dump, and Has tests
 * that line for a single field. Each case joins script fragments, so a case describes a whole
 * playthrough ending on a solved or unsolved board.
 */
#include "harness/HeadlessHarness.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <sstream>

// The demo's workshop played through the headless harness, from the hall's
// Puzzles door to a solved board: the whole path of the pointer, the boards'
// messages, the patient and the doctor, read from the dump.
namespace bc {
namespace {

// Window points of the workshop (tools/demo/MAP.md).
constexpr const char* kToWorkshop = "wait 1500\nclick 400 246\nwait 1500\nclick 372 330\nwait 1500\n";
// Takes a tool at (60,354), moves to (339,354) and clicks to place the piece there. The scenario
// cases reuse the same steps with other target x values.
constexpr const char* kPlacePiece = "click 60 354\nmove 339 354\nclick 339 354\n";
// Clicks at (190,540), then waits 3000 ms so the run can finish before the next step or the dump.
constexpr const char* kGo = "click 190 540\nwait 3000\n";
// Clicks at (411,282) and waits. It is used only after the first board is solved, to go on to the
// second.
constexpr const char* kNextBoard = "click 411 282\nwait 500\n";

// Holds the harness's return status, its main output and its error output from one run. The status
// starts at -1.
struct Played {
    int status = -1;
    std::string dump;
    std::string err;
};

Played Play(const std::string& script, const char* difficulty = "Normal")
{
    // Reset both before and after the run, so globals left by one case or test cannot leak into
    // the next.
    ResetGameGlobals();
    test::DemoGameFolder folder;
    // The difficulty is written as one line ending in CRLF. Easy changes what the second board
    // starts with.
    folder.Write("DifficultyLevel.txt", std::string(difficulty) + "\r\n");
    std::ostringstream out;
    std::ostringstream err;
    Played played;
    {
        HeadlessHarness harness({ .gameDir = folder.Root() }, out, err);
        // Every script ends with a dump to the output and a quit, so the dump shows the state
        // after the last scripted step.
        played.status = harness.RunScript(script + "dump -\nquit\n", "workshop");
    }
    played.dump = out.str();
    played.err = err.str();
    ResetGameGlobals();
    return played;
}

// The object line of the first object of that name in the dump ("" when none).
std::string Line(const std::string& dump, const std::string& name)
{
    // Matching the leading space and the following type= field finds a line of exactly that name.
    // For example, Puzzle1 does not match the line of an object named Puzzle10.
    const std::string key = " " + name + " type=";
    std::size_t at = dump.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t end = dump.find('\n', at);
    // Returns the line from the name to its end, without the leading space. If no newline follows,
    // end is npos and substr clamps to the rest of the dump.
    return dump.substr(at + 1, end - at - 1);
}

bool Has(const std::string& line, const std::string& field)
{
    // Padding both sides makes a field match only whole. For example, x=315 is not found inside
    // vx=315 or x=3150.
    return (line + " ").find(" " + field + " ") != std::string::npos;
}

// Each case plays from the start at its own difficulty. It requires the harness to succeed, the
// dump to show the workshop screen and the errors to hold no [data] entry, then checks each
// expected field on the named object's line.
TEST(PuzzleRoom, BoardsOfTheWorkshopPlayFromTheHall)
{
    const struct {
        const char* what;
        std::string script;
        const char* difficulty;
        // Expected fields, by object name.
        std::vector<std::pair<const char*, const char*>> fields;
    } cases[] = {
        { "the heater melts the ice before the kettle", std::string(kToWorkshop) + kPlacePiece + kGo, "Normal",
            { { "Puzzle1", "visible=0" }, { "invention1", "visible=1" }, { "start", "visible=0" },
                { "ellie", "state=better1" }, { "doctor", "state=better1ellie" }, { "slot1", "state=solidtoliquidpipe" } } },
        { "without it the kettle stops the ice", std::string(kToWorkshop) + kGo, "Normal",
            { { "Puzzle1", "visible=1" }, { "Puzzle1", "ticking=0" }, { "invention1", "visible=0" },
                { "ellie", "state=default" }, { "puzzlepiece4", "vx=0" }, { "puzzlepiece4", "pstate=solid" } } },
        { "a piece jumped over does not work the machine", std::string(kToWorkshop)
              + "click 60 354\nmove 290 354\nclick 290 354\n" + kGo, "Normal",
            { { "Puzzle1", "visible=1" }, { "puzzlepiece4", "pstate=solid" }, { "invention1", "visible=0" } } },
        { "pieces beside the place do not spoil the machine", std::string(kToWorkshop)
              + "click 60 354\nmove 290 354\nclick 290 354\nclick 60 354\nmove 435 354\nclick 435 354\n" + kPlacePiece
              + kGo, "Normal",
            { { "Puzzle1", "visible=0" }, { "invention1", "visible=1" }, { "puzzlepiece7", "gx=315" } } },
        { "both boards: honey and lemon", std::string(kToWorkshop) + kPlacePiece + kGo + kNextBoard + kPlacePiece + kGo,
            "Normal",
            { { "Puzzle2", "visible=0" }, { "invention2", "visible=1" }, { "ellie", "state=better2" },
                { "doctor", "state=better2ellie" }, { "honeytool", "visible=1" }, { "heatertool", "visible=0" } } },
        { "on Easy the honey is in the second machine already",
            std::string(kToWorkshop) + kPlacePiece + kGo + kNextBoard + kGo, "Easy",
            { { "Puzzle2", "visible=0" }, { "invention2", "visible=1" }, { "ellie", "state=better2" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Played played = Play(c.script, c.difficulty);
        ASSERT_EQ(played.status, kHarnessOk) << played.err;
        EXPECT_NE(played.dump.find("layer screen=workshop "), std::string::npos) << played.dump;
        for (const auto& [name, field] : c.fields)
            EXPECT_TRUE(Has(Line(played.dump, name), field)) << name << ": " << Line(played.dump, name);
        EXPECT_EQ(played.err.find("[data]"), std::string::npos) << played.err;
    }
}

TEST(PuzzleRoom, AgainPutsTheTravellerBackAndKeepsThePlacedPiece)
{
    // After a solved run, clicking (290,540) and waiting 200 ms resets the board. The traveller
    // puzzlepiece4 is back at (171,330), solid and moving right at 10. The placed piece
    // puzzlepiece5 keeps its place at (315,330), and the board's timer is not running.
    const Played played = Play(std::string(kToWorkshop) + kPlacePiece + kGo + "click 290 540\nwait 200\n");
    ASSERT_EQ(played.status, kHarnessOk) << played.err;
    const std::string traveller = Line(played.dump, "puzzlepiece4");
    for (const char* field : { "x=171", "y=330", "vx=10", "pstate=solid" })
        EXPECT_TRUE(Has(traveller, field)) << field << ": " << traveller;
    const std::string placed = Line(played.dump, "puzzlepiece5");
    EXPECT_TRUE(Has(placed, "type=solidtoliquidpipe") && Has(placed, "x=315") && Has(placed, "y=330")) << placed;
    EXPECT_TRUE(Has(Line(played.dump, "Puzzle1"), "ticking=0"));
}

} // namespace
} // namespace bc
