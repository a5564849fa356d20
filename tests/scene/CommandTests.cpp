/*
 * Tests the script language: ScriptState::Parse turns lines into a tree of Command blocks, Execute
 * walks that tree with a set of variables and hands each statement it reaches to the object's
 * Interpret, and PrintScript and Check read the tree back. Each run parses into a fresh script and
 * records into a fresh object whose only variable is "action", so the recorded statements show
 * exactly which branches ran. The cases cover value patterns, block words found inside other
 * words, blocks left open at the end of the lines, very deep nesting, and the problems Check
 * reports by line.
 */
#include "scene/Command.h"
#include "scene/GameObject.h"
#include "scene/ScriptState.h"

#include <gtest/gtest.h>

// Parsing and running scripts, with an object that records the statements it is given.
namespace bc {
namespace {

// Overrides only Interpret and ignores its other two arguments, so the recorded list is the
// statements in the order the script ran them.
class StatementRecorder : public GameObject {
public:
    void Interpret(const std::string& statement, bool, bool&) override { statements.push_back(statement); }
    std::vector<std::string> statements;
};

// Conditions in these tests can only name "action"; any other variable, such as region, is absent
// from this collection.
KeyedCollection<variable> Action(const std::string& value)
{
    KeyedCollection<variable> variables;
    variables.Add(variable { "action", value, "string" }, "action");
    return variables;
}

// The statements that the script runs for the action value.
std::vector<std::string> RunScript(const std::vector<std::string>& lines, const std::string& action)
{
    ScriptState script;
    script.Parse(lines);
    StatementRecorder object;
    script.Execute(Action(action), object);
    return object.statements;
}

const std::vector<std::string> kDoorScript {
    "begin",
    "if action = *mouseclick",
    "mtp toobj_door_changestate_open",
    "elseif action = *mouseover",
    "change highlight",
    "else",
    "change default",
    "endif",
    "end",
};

using Statements = std::vector<std::string>;

TEST(CommandTest, TypicalScriptTakesOneBranchPerAction)
{
    // Each value is tested against the branches in order: the first ends with mouseclick, the
    // second ends with mouseover, and the third ends with neither, so it falls to else.
    EXPECT_EQ(RunScript(kDoorScript, "doorhandmouseclick"), Statements { "mtp toobj_door_changestate_open" });
    EXPECT_EQ(RunScript(kDoorScript, "handmouseover"), Statements { "change highlight" });
    EXPECT_EQ(RunScript(kDoorScript, "handmouseovernot"), Statements { "change default" });
}

TEST(CommandTest, ParsedTreeAndPrintedLines)
{
    ScriptState script;
    ASSERT_TRUE(script.Parse(kDoorScript));
    const Command& root = script.Root();
    ASSERT_EQ(root.Kind(), "begin");
    ASSERT_EQ(root.Children().size(), 1u);
    const Command& ifBlock = root.Children()[0];
    ASSERT_EQ(ifBlock.Kind(), "if");
    // The if block holds one child per branch, in order, and each child carries the condition text
    // after its keyword.
    ASSERT_EQ(ifBlock.Children().size(), 3u);
    EXPECT_EQ(ifBlock.Children()[0].Kind(), "boolif1");
    // The text keeps the space that followed "if", and the else branch has empty text.
    EXPECT_EQ(ifBlock.Children()[0].Text(), " action = *mouseclick");
    EXPECT_EQ(ifBlock.Children()[1].Kind(), "boolelseif1");
    EXPECT_EQ(ifBlock.Children()[2].Kind(), "boolelse1");
    EXPECT_EQ(ifBlock.Children()[2].Text(), "");

    std::vector<std::string> printed;
    script.PrintScript(printed);
    // Printing the parsed tree gives back the input lines exactly.
    EXPECT_EQ(printed, kDoorScript);
}

// Block words are found inside other words, as the format always did.
TEST(CommandTest, BlockWordsAreFoundBySubstring)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string action;
        Statements expected;
    };
    // A statement containing "end", as friend does, closes the begin block, so "change b" is never
    // reached; one containing "else", as elsewhere does, opens an else branch, which runs for "y"
    // because the if did not match. "If" in capitals opens nothing and is recorded as a statement.
    const Case cases[] = {
        { "a line naming friend closes the block",
            { "begin", "change a", "mtp toobj_friend_wave", "change b", "end" }, "x", { "change a" } },
        // The first body line is taken before the test for "end".
        { "the first body line never closes it", { "begin", "mtp toobj_friend_wave", "change b", "end" }, "x",
            { "mtp toobj_friend_wave", "change b" } },
        { "else inside a statement ends the branch",
            { "if action = x", "change a", "mtp toobj_elsewhere_go", "change b", "endif" }, "x", { "change a" } },
        { "the branch it opens runs when nothing matched",
            { "if action = x", "change a", "mtp toobj_elsewhere_go", "change b", "endif" }, "y", { "change b" } },
        { "If with a capital is a statement", { "begin", "If action = x", "change a", "end" }, "y",
            { "If action = x", "change a" } },
        { "an indented if still opens a block", { "begin", "\tif action = x", "change a", "endif", "end" }, "x",
            { "change a" } },
        { "a single statement is a script", { "change a" }, "y", { "change a" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunScript(c.lines, c.action), c.expected) << c.what;
}

TEST(CommandTest, PatternsMatchEndsStartsOrWholeValues)
{
    struct Case {
        const char* value;
        const char* pattern;
        bool matches;
    };
    // A leading star asks that the value end with the rest, at the first place the rest occurs; a
    // trailing star asks that it start with it; no star asks for the whole value. Case is ignored,
    // and a lone star matches even the empty value.
    const Case cases[] = {
        { "doormouseclick", "*mouseclick", true },
        { "doormouseclick", "door*", true },
        { "doormouseclick", "mouseclick", false },
        { "doormouseclick", "DOORMOUSECLICK", true },
        { "doormouseclick", "*MouseClick", true },
        { "doormouseclicknot", "*mouseclick", false },
        { "doormouseclick", "do*or", true }, // a star inside: the value starts with the rest
        { "handmouseclick", "door*", false },
        { "mouseclickmouseclick", "*mouseclick", false }, // the first occurrence must end the value
        { "anything", "*", true },
        { "", "*", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Command::PatternMatches(c.value, c.pattern), c.matches) << c.value << " ~ " << c.pattern;
}

TEST(CommandTest, IfWhoseBranchesFailRunsNothingAndStillCountsAsTaken)
{
    // The outer if's first branch holds an inner if that matches nothing; the
    // outer else is not reached because the inner block returned "true".
    const std::vector<std::string> lines {
        "begin",
        "if action = a*",
        "if action = *zzz",
        "change inner",
        "endif",
        "else",
        "change outer",
        "endif",
        "end",
    };
    ScriptState script;
    ASSERT_TRUE(script.Parse(lines));
    const Command& inner = script.Root().Children()[0].Children()[0].Children()[0];
    ASSERT_EQ(inner.Kind(), "if");
    StatementRecorder object;
    // The inner if returns "true" though none of its branches ran, so the outer if counts its
    // first branch as taken and never reaches "change outer".
    EXPECT_EQ(inner.Execute(Action("abc"), object), "true");
    EXPECT_TRUE(RunScript(lines, "abc").empty());
}

TEST(CommandTest, ConditionsThatCannotBeTestedNeverHold)
{
    // "if action =" has no value to compare, so it fails and the else branch runs.
    EXPECT_TRUE(RunScript({ "if action =", "change a", "else", "change b", "endif" }, "x") == Statements { "change b" });
    EXPECT_TRUE(RunScript({ "if region = x", "change a", "endif" }, "x").empty());
}

TEST(CommandTest, OpenBlocksStopAtTheEndOfTheLines)
{
    ScriptState script;
    // Parse returns false when a block is still open at the last line; an empty list parses.
    EXPECT_FALSE(script.Parse({ "begin", "change a" }));
    EXPECT_FALSE(script.Parse({ "begin", "if action = x", "change a" }));
    EXPECT_FALSE(script.Parse({ "if action = x", "else" }));
    EXPECT_TRUE(script.Parse({}));
    // A script whose begin is never closed still runs the statements it collected.
    EXPECT_EQ(RunScript({ "begin", "change a", "change b" }, "x"), (Statements { "change a", "change b" }));

    // Hostile nesting neither exhausts the stack nor hangs.
    std::vector<std::string> deep(20000, "begin");
    // Twenty thousand nested blocks are refused by Parse; the test expects a false result, not a
    // crashed stack or a hang.
    EXPECT_FALSE(script.Parse(deep));
    std::vector<std::string> deepIfs(20000, "if action = x");
    EXPECT_FALSE(script.Parse(deepIfs));
}

TEST(CommandTest, CheckNamesWhatCanNeverAct)
{
    ScriptState script;
    script.Parse({
        "begin",             // 1
        "if send = x",       // 2: holds "end", so it has no branches
        "if action =",       // 3: too few words
        "change a",          // 4
        "elseif region = x", // 5: no such variable
        "mtp",               // 6: no argument
        "endif",             // 7
        "end",               // 8
    });
    std::vector<ScriptProblem> problems = script.Check();
    std::vector<std::int32_t> lines;
    for (const ScriptProblem& problem : problems)
        lines.push_back(problem.line);
    EXPECT_EQ(lines, (std::vector<std::int32_t> { 2, 3, 5, 6 }));
}

} // namespace
} // namespace bc
