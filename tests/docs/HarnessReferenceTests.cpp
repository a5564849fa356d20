// The harness's reference page (docs/harness.md) against the harness: every
// command a script may hold and every word a dump may write is named there;
// and the harness's own table of dump words holds what its dumps write.

#include "dialogs/launch/LaunchSequence.h"
#include "harness/GameDump.h"
#include "harness/HarnessScript.h"
#include "harness/HeadlessHarness.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"
#include "support/DemoGameFolder.h"
#include "support/MarkdownPages.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace bc {
namespace {

const test::MarkdownPage& HarnessPage()
{
    static const test::MarkdownPage page = test::ReadMarkdownPage(test::DocsFolder() / "harness.md");
    return page;
}

class HarnessReferenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ResetGameGlobals();
        SetDataReportQuiet(true);
    }
    void TearDown() override
    {
        SetDataReportQuiet(false);
        ResetGameGlobals();
    }
};

TEST_F(HarnessReferenceTest, ThePageListsEveryScriptCommandAndNoOther)
{
    std::set<std::string> harness;
    for (ScriptVerb verb : kScriptVerbs)
        harness.insert(std::string(ScriptVerbWord(verb)));
    std::set<std::string> named;
    for (const test::MarkdownTable& table : HarnessPage().tables) {
        if (table.header.empty() || table.header[0] != "Line")
            continue;
        for (const auto& row : table.rows)
            for (const std::string& span : test::CodeSpans(row[0])) {
                const std::string word = ToLower(SF_splitLeft(span, " "));
                named.insert(word);
                EXPECT_TRUE(harness.contains(word)) << "harness.md names a script command the harness lacks: " << span;
            }
    }
    for (const std::string& word : harness)
        EXPECT_TRUE(named.contains(word)) << "harness.md does not list the script command '" << word << "'";
}

TEST_F(HarnessReferenceTest, ThePageNamesEveryWordOfTheDump)
{
    const std::string& text = HarnessPage().text;
    for (std::string_view key : kDumpKeys)
        EXPECT_NE(text.find(std::string(key) + "="), std::string::npos) << "harness.md does not name the dump key " << key;
    for (std::string_view heading : kDumpHeadings) {
        const std::regex alone("(^|\\n|`)" + std::string(heading) + "( |`|\\n)");
        EXPECT_TRUE(std::regex_search(text, alone)) << "harness.md does not name the dump heading " << heading;
    }
}

// The words of some dumps: each KEY= and each heading.
struct DumpWords {
    std::set<std::string> keys;
    std::set<std::string> headings;

    void Add(const std::string& dump)
    {
        static const std::regex key("([A-Za-z]+)=");
        for (auto match = std::sregex_iterator(dump.begin(), dump.end(), key); match != std::sregex_iterator(); ++match)
            keys.insert((*match)[1]);
        std::istringstream lines(dump);
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line[0] == ' ')
                continue;
            const std::string first = SF_splitLeft(line, " ");
            if (line == first || first == "layer" || first == "dialogs")
                headings.insert(first);
        }
    }
};

std::string RunDemo(const std::string& script, bool launch)
{
    test::DemoGameFolder game;
    std::ostringstream out;
    std::ostringstream err;
    HeadlessHarness harness({ .gameDir = game.Root(), .launch = launch }, out, err);
    EXPECT_EQ(harness.RunScript(script, "dumps.txt"), kHarnessOk) << err.str();
    return out.str();
}

// Every kind of line that adds words of its own: the game's screens with a
// puzzle board and its pieces, a shooter, a canvas; the launch windows with
// their labels, options, frames, the wizard's scroll bars and shapes, and the
// loading window's percentage.
TEST_F(HarnessReferenceTest, TheTableOfDumpWordsHoldsWhatTheDumpsWrite)
{
    DumpWords words;
    words.Add(RunDemo("wait 500\nsend cs_workshop\nwait 200\ndump -\nsend subgame_shootergame\nwait 200\ndump -\n"
                      "send cs_paintstudio\nwait 200\ndump -\n",
        false));
    words.Add(RunDemo("dump -\npress Picture1(5)\ndump -\npress Picture1(1)\npress Picture1(3)\npress Picture1(3)\n"
                      "dump -\n",
        true));
    {
        test::DemoGameFolder game;
        std::ostringstream log;
        LaunchSequence launch(DialogWindows::Mode::Headless, log, {});
        launch.TurnOnProgressBar();
        std::ostringstream dump;
        launch.Windows().WriteDump(dump);
        EXPECT_NE(dump.str().find("dialogs front=frmProgressBar"), std::string::npos) << dump.str();
        words.Add(dump.str());
    }
    std::ostringstream none;
    WriteGameDump(none, nullptr);
    words.Add(none.str());

    std::set<std::string> keys;
    for (std::string_view key : kDumpKeys)
        keys.emplace(key);
    std::set<std::string> headings;
    for (std::string_view heading : kDumpHeadings)
        headings.emplace(heading);
    EXPECT_EQ(words.keys, keys);
    EXPECT_EQ(words.headings, headings);
}

} // namespace
} // namespace bc
