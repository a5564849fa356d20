/*
 * Checks the script reader. ParseScript turns a script's text into commands, each with its line
 * number, and skips blank lines and # comments. ParseScriptLine reads one line: a bad line gives
 * no command and an error, while a blank or comment line gives neither. FormatScriptCommand writes
 * a command back as a line that reads as the same command again.
 */
#include "harness/HarnessScript.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(HarnessScript, ReadsEveryCommand)
{
    // The lines try a CRLF ending, leading spaces, upper-case verbs, tabs and runs of spaces
    // between fields, and a path with inner spaces and a trailing space. The 21 lines hold 19
    // commands once the comment and the blank line are dropped.
    const ParsedScript script = ParseScript(
        "# a comment\n"
        "\n"
        "move 10 20\r\n"
        "  down 0 -5\n"
        "DRAG 799 599\n"
        "up 1 2\n"
        "click\t30   40\n"
        "key esc\n"
        "wait 1500\n"
        "focus off\n"
        "focus ON\n"
        "send toobj_doctor_runstate_help\n"
        "screenshot /tmp/some folder/shot.bmp \n"
        "dump -\n"
        "Save\n"
        "press Picture1(3)\n"
        "PRESS optEasy 4 -2\n"
        "hover Label2\n"
        "choose photos/my face.jpg\n"
        "choose Cancel\n"
        "quit");
    ASSERT_TRUE(script.Ok()) << script.errorLine << ": " << script.error;
    const std::vector<ScriptCommand>& c = script.commands;
    ASSERT_EQ(c.size(), 19u);

    const ScriptVerb pointVerbs[] = { ScriptVerb::Move, ScriptVerb::Down, ScriptVerb::Drag, ScriptVerb::Up, ScriptVerb::Click };
    const int points[][2] = { { 10, 20 }, { 0, -5 }, { 799, 599 }, { 1, 2 }, { 30, 40 } };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c[i].verb, pointVerbs[i]) << i;
        EXPECT_EQ(c[i].x, points[i][0]) << i;
        EXPECT_EQ(c[i].y, points[i][1]) << i;
    }
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[5].verb, ScriptVerb::KeyEscape);
    EXPECT_EQ(c[6].verb, ScriptVerb::Wait);
    EXPECT_EQ(c[6].ms, 1500u);
    EXPECT_EQ(c[7].verb, ScriptVerb::Focus);
    EXPECT_FALSE(c[7].on);
    EXPECT_TRUE(c[8].on);
    EXPECT_EQ(c[9].verb, ScriptVerb::Send);
    EXPECT_EQ(c[9].text, "toobj_doctor_runstate_help");
    EXPECT_EQ(c[10].verb, ScriptVerb::Screenshot);
    // The trailing space is dropped, while the spaces inside the path are kept.
    EXPECT_EQ(c[10].text, "/tmp/some folder/shot.bmp");
    EXPECT_EQ(c[11].verb, ScriptVerb::Dump);
    EXPECT_EQ(c[11].text, "-");
    EXPECT_EQ(c[12].verb, ScriptVerb::Save);
    EXPECT_EQ(c[13].verb, ScriptVerb::Press);
    EXPECT_EQ(c[13].text, "Picture1(3)");
    EXPECT_FALSE(c[13].hasOffset);
    EXPECT_EQ(c[14].verb, ScriptVerb::Press);
    EXPECT_EQ(c[14].text, "optEasy");
    EXPECT_TRUE(c[14].hasOffset);
    EXPECT_EQ(c[14].x, 4);
    EXPECT_EQ(c[14].y, -2);
    EXPECT_EQ(c[15].verb, ScriptVerb::Hover);
    EXPECT_EQ(c[15].text, "Label2");
    EXPECT_EQ(c[16].verb, ScriptVerb::Choose);
    EXPECT_EQ(c[16].text, "photos/my face.jpg");
    EXPECT_EQ(c[17].verb, ScriptVerb::Choose);
    // "choose Cancel" reads as an empty text rather than as a file named Cancel.
    EXPECT_EQ(c[17].text, "") << "cancel is no file";
    EXPECT_EQ(c[18].verb, ScriptVerb::Quit);
    EXPECT_EQ(c[18].line, 21);

    // Every command written back as a line reads as the same command.
    for (const ScriptCommand& command : c) {
        // Each command is formatted and parsed again, and every field the parser fills must come
        // back equal.
        const std::string line = FormatScriptCommand(command);
        ScriptLine again = ParseScriptLine(line, command.line);
        ASSERT_TRUE(again.command) << line << ": " << again.error;
        EXPECT_EQ(again.command->verb, command.verb) << line;
        EXPECT_EQ(again.command->x, command.x) << line;
        EXPECT_EQ(again.command->y, command.y) << line;
        EXPECT_EQ(again.command->ms, command.ms) << line;
        EXPECT_EQ(again.command->on, command.on) << line;
        EXPECT_EQ(again.command->text, command.text) << line;
        EXPECT_EQ(again.command->hasOffset, command.hasOffset) << line;
    }
    // A negative coordinate is written as it stands: "down 0 -5" rather than "down 0 - 5".
    EXPECT_EQ(FormatScriptCommand(c[1]), "down 0 -5");
}

TEST(HarnessScript, LinesThatCannotBeReadAreErrors)
{
    // Among these: a wrong verb, a missing or extra field, a coordinate of 40000, a fraction, a
    // key other than esc, a wait that is negative, has a unit or is 2147483648, a press with only
    // one offset number, and a hover with an offset, which only press takes.
    const char* bad[] = {
        "clik 1 2",
        "move 1",
        "move 1 2 3",
        "down a b",
        "up 1 40000",
        "click 1.5 2",
        "key enter",
        "key",
        "wait",
        "wait -1",
        "wait 10ms",
        "wait 2147483648",
        "focus maybe",
        "send",
        "screenshot   ",
        "dump",
        "quit now",
        "save game",
        "press",
        "press Picture1(1) 3",
        "press Picture1(1) 3 x",
        "hover Label2 1 1",
        "choose",
    };
    for (const char* line : bad) {
        ScriptLine parsed = ParseScriptLine(line, 7);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_FALSE(parsed.error.empty()) << line;
    }
    // Empty, blank, comment and tab-only lines are no commands but also no errors.
    for (const char* nothing : { "", "   ", "# move 1 2", "\t" }) {
        ScriptLine parsed = ParseScriptLine(nothing, 1);
        EXPECT_FALSE(parsed.command);
        EXPECT_TRUE(parsed.error.empty());
    }
}

TEST(HarnessScript, FirstBadLineStopsTheWholeScript)
{
    const ParsedScript script = ParseScript("move 1 2\n# fine\nwait 50\nclick 1\nquit\nbogus\n");
    EXPECT_FALSE(script.Ok());
    EXPECT_EQ(script.errorLine, 4);
    EXPECT_TRUE(script.commands.empty());
}

} // namespace
} // namespace bc
