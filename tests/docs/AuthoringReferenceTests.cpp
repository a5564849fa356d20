// The reference for authors (docs/authoring/) against the engine: its
// examples make a game that checks clean and plays, its wrong examples make
// the checker say what the pages say, and it names every message verb,
// script statement, object type, piece type and file kind the engine knows,
// and none it does not.

#include "app/DataChecker.h"
#include "app/NewGame.h"
#include "arcade/PlayAreaVerbs.h"
#include "canvas/CanvasVerbs.h"
#include "harness/HeadlessHarness.h"
#include "kinds/KindVerbs.h"
#include "logic/GameLogicLayer.h"
#include "logic/KindTable.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "puzzle/PieceTypes.h"
#include "puzzle/PuzzleVerbs.h"
#include "scene/ObjectVerbs.h"
#include "shell/GameFileKinds.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/Strings.h"
#include "support/MarkdownPages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace bc {
namespace {

using test::FencedBlock;
using test::MarkdownPage;

const std::vector<MarkdownPage>& Pages()
{
    // The pages are read on the first call only and the same vector serves every later call and
    // test, so all the tests below see one reading of the docs folder.
    static const std::vector<MarkdownPage> pages = test::ReadMarkdownPages(test::DocsFolder() / "authoring");
    return pages;
}

std::string Where(const MarkdownPage& page, int line)
{
    return page.name + ":" + std::to_string(line);
}

// A folder under the temporary folder, removed with everything in it afterwards.
class ScratchFolder {
public:
    ScratchFolder()
    {
        // mkdtemp replaces the trailing six X characters in place and creates the folder, so the
        // pattern must be a writable buffer ending in XXXXXX; a null return means no folder exists
        // and construction fails with an exception.
        std::string pattern = (std::filesystem::temp_directory_path() / "bc-reference-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_root = pattern;
    }
    ~ScratchFolder()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor; the
        // failure is simply ignored.
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    // Copying is deleted so two objects can never both remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

// The real file for a path as the data files write it ("\Info\Screens\a.txt"):
// each folder that exists already is taken in its own letter case, as the
// game finds it, so that a page writing "\info\" adds to "Info/".
std::filesystem::path RealPathFor(const std::filesystem::path& root, const std::string& gamePath)
{
    std::filesystem::path path = root;
    // Backslashes split the game path and empty pieces are dropped, so a leading "\" or a doubled
    // separator adds no empty part.
    for (const std::string& part : SplitNonEmpty(gamePath, "\\")) {
        std::filesystem::path next = path / part;
        std::error_code error;
        // Only a folder that already exists is searched, without case; the last matching entry
        // wins, and a part with no match keeps the page's spelling, so new folders are made as
        // written. E.g. with "Info" on disk, "\info\New\a.txt" gives Info/New/a.txt.
        if (std::filesystem::is_directory(path, error))
            for (const auto& entry : std::filesystem::directory_iterator(path, error))
                if (EqualsNoCase(entry.path().filename().string(), part))
                    next = entry.path();
        path = next;
    }
    return path;
}

void WriteRealFile(const std::filesystem::path& file, const std::string& bytes)
{
    // Missing parent folders are made first, and trunc replaces an earlier file at the same path,
    // so a later block for one file wins.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A block's lines as a data file: lines end with CR LF.
std::string FileText(const FencedBlock& block)
{
    // Every line, the last included, gets CR LF: lines "a" and "b" give "a\r\nb\r\n".
    std::string text;
    for (const std::string& line : block.lines)
        text += line + "\r\n";
    return text;
}

// A plain picture for a `game-picture` block: WIDTH HEIGHT, then RED GREEN BLUE.
std::string PlainPicture(const FencedBlock& block)
{
    // The two lines are joined into one stream; a block with one line gets white, and any colour
    // value not given keeps 255. E.g. "32 16" then "255 0 0" gives a 32 by 16 red picture; an
    // empty block leaves width 0 and is refused below.
    std::istringstream words(block.lines.empty() ? std::string() : block.lines[0] + " "
            + (block.lines.size() > 1 ? block.lines[1] : std::string("255 255 255")));
    int width = 0, height = 0, red = 255, green = 255, blue = 255;
    words >> width >> height >> red >> green >> blue;
    // A size outside 1..4096, or a first line not starting with two numbers, throws instead of
    // making an empty or huge picture.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        throw std::runtime_error("a game-picture block needs WIDTH HEIGHT");
    platform::Surface picture(width, height);
    picture.BltColorFill(picture.Bounds(), platform::MakePixel(red, green, blue));
    return platform::EncodeBitmap24(picture);
}

// The example game: the starter game of --new-game, and on it every
// game-file and game-picture block of the pages, in the pages' order.
void WriteExampleGame(const std::filesystem::path& root)
{
    // The starter files go first so that a block for the same path replaces them.
    for (const auto& [path, bytes] : NewGameFiles("Example"))
        WriteRealFile(root / path, bytes);
    for (const MarkdownPage& page : Pages())
        for (const FencedBlock& block : page.blocks) {
            if (block.info == "game-file")
                WriteRealFile(RealPathFor(root, block.argument), FileText(block));
            else if (block.info == "game-picture")
                WriteRealFile(RealPathFor(root, block.argument), PlainPicture(block));
        }
}

std::string CheckedProblems(const std::filesystem::path& root)
{
    std::ostringstream out;
    // An empty result means the checker found no problem; the game path is cleared after every
    // check so the next scratch folder starts without it.
    WriteDataProblems(out, CheckGameData(root));
    ClearGamePath();
    return out.str();
}

class AuthoringReferenceTest : public testing::Test {
protected:
    // Globals are reset on both sides of each test so nothing left by one check or run reaches
    // another test.
    void SetUp() override { ResetGameGlobals(); }
    void TearDown() override { ResetGameGlobals(); }
};

TEST_F(AuthoringReferenceTest, PagesAreThereAndEveryExampleBlockHasAPath)
{
    // Requiring at least ten pages fails the suite when the docs folder is missing or unread,
    // instead of letting every loop below pass with nothing to check.
    ASSERT_GE(Pages().size(), 10u);
    for (const MarkdownPage& page : Pages())
        for (const FencedBlock& block : page.blocks) {
            // Only blocks whose info starts with "game-" are examples needing a path; "check"
            // blocks and plain code blocks are skipped.
            if (!block.info.starts_with("game-"))
                continue;
            EXPECT_FALSE(block.argument.empty()) << Where(page, block.line) << ": " << block.info << " without its argument";
        }
}

// Two blocks for one file must say the same: the example game has one of each file.
TEST_F(AuthoringReferenceTest, PagesAgreeOnEveryFileTheyShow)
{
    // Paths are keyed in lower case, so "\Info\a.txt" and "\info\A.txt" count as one file; the
    // first block's text and place are kept and every later block is compared with them.
    std::map<std::string, std::pair<std::string, std::string>> seen; // path -> text, where
    for (const MarkdownPage& page : Pages())
        for (const FencedBlock& block : page.blocks) {
            if (block.info != "game-file")
                continue;
            const std::string key = ToLower(block.argument);
            auto [entry, added] = seen.try_emplace(key, FileText(block), Where(page, block.line));
            if (!added) {
                EXPECT_EQ(entry->second.first, FileText(block))
                    << block.argument << " differs at " << Where(page, block.line) << " from " << entry->second.second;
            }
        }
}

TEST_F(AuthoringReferenceTest, ExampleGameChecksWithoutAProblem)
{
    ScratchFolder game;
    // The example game is written fresh into its own scratch folder, which is removed when the
    // test ends.
    WriteExampleGame(game.Root());
    EXPECT_EQ(CheckedProblems(game.Root()), "");
}

// Each wrong example, put into a copy of the example game, makes the checker
// print the lines of the `check` block that follows it.
TEST_F(AuthoringReferenceTest, EveryWrongExampleMakesTheCheckerSayWhatThePageSays)
{
    // The good game is written once; each wrong example gets its own recursive copy, so one wrong
    // file never reaches the next example's check.
    ScratchFolder good;
    WriteExampleGame(good.Root());
    int wrongExamples = 0;
    for (const MarkdownPage& page : Pages()) {
        for (std::size_t i = 0; i < page.blocks.size(); ++i) {
            const FencedBlock& wrong = page.blocks[i];
            if (wrong.info != "game-file-wrong")
                continue;
            ++wrongExamples;
            const std::string where = Where(page, wrong.line);
            // The check block must come directly after the wrong block and hold at least one line;
            // otherwise the example is reported and skipped.
            if (i + 1 >= page.blocks.size() || page.blocks[i + 1].info != "check" || page.blocks[i + 1].lines.empty()) {
                ADD_FAILURE() << where << ": a game-file-wrong block must be followed by a check block";
                continue;
            }
            ScratchFolder copy;
            std::filesystem::copy(good.Root(), copy.Root(), std::filesystem::copy_options::recursive);
            // The wrong file overwrites the file at that path in the copy, taking folders in their
            // existing case.
            WriteRealFile(RealPathFor(copy.Root(), wrong.argument), FileText(wrong));
            const std::string printed = CheckedProblems(copy.Root());
            // Each expected line must appear followed by a newline somewhere in the printed
            // problems; other problems may be printed too, in any order.
            for (const std::string& expected : page.blocks[i + 1].lines)
                EXPECT_NE(printed.find(expected + "\n"), std::string::npos)
                    << where << ": the checker does not print\n  " << expected << "\nit prints:\n" << printed;
        }
    }
    // At least twenty wrong examples must be found, so a change to the page format that hides them
    // all does not pass silently.
    EXPECT_GE(wrongExamples, 20);
}

TEST_F(AuthoringReferenceTest, ExampleGamePlaysToTheScreenOfEachScript)
{
    int scripts = 0;
    for (const MarkdownPage& page : Pages())
        for (const FencedBlock& block : page.blocks) {
            if (block.info != "game-script")
                continue;
            ++scripts;
            // Each script gets a newly written game, so one script's play never affects another's.
            ScratchFolder game;
            WriteExampleGame(game.Root());
            std::string script;
            for (const std::string& line : block.lines)
                script += line + "\n";
            std::ostringstream out;
            std::ostringstream err;
            HeadlessHarness harness({ .gameDir = game.Root() }, out, err);
            // A dump is appended before quit so the output shows the screen the script ended on.
            EXPECT_EQ(harness.RunScript(script + "dump -\nquit\n", page.name), kHarnessOk) << err.str();
            // rfind at position 0 tests that the output starts with the prefix; the trailing space
            // keeps screen "a" from matching "ab".
            EXPECT_EQ(out.str().rfind("layer screen=" + block.argument + " ", 0), 0u)
                << Where(page, block.line) << ": the game is not on " << block.argument << ":\n" << out.str();
            // Any "[data]" report during play fails the test, even when the script reaches the
            // right screen.
            EXPECT_EQ(err.str().find("[data]"), std::string::npos) << err.str();
            ClearGamePath();
        }
    EXPECT_GE(scripts, 1);
}

// --- the words of the engine ---

// The rows of every table whose first heading is the given word, from every page.
struct NamedRow {
    const MarkdownPage* page;
    int line;
    std::vector<std::string> cells;
    // Each row carries its table's header so Cell can find a column by heading; line is the
    // table's line, not the row's.
    std::vector<std::string> header;
};

std::vector<NamedRow> RowsOfTables(const std::string& heading)
{
    std::vector<NamedRow> rows;
    for (const MarkdownPage& page : Pages())
        for (const test::MarkdownTable& table : page.tables)
            if (!table.header.empty() && table.header[0] == heading)
                for (const auto& row : table.rows)
                    rows.push_back({ &page, table.line, row, table.header });
    return rows;
}

std::string Cell(const NamedRow& row, const std::string& heading)
{
    // The loop stops at the shorter of header and cells, so a missing heading or a short row gives
    // an empty string.
    for (std::size_t i = 0; i < row.header.size() && i < row.cells.size(); ++i)
        if (row.header[i] == heading)
            return row.cells[i];
    return {};
}

using VerbKey = std::pair<std::string, VerbMatch>;

std::set<VerbKey> EngineVerbs()
{
    // Verbs are keyed by lower-case word and match kind, so one word under two match kinds counts
    // twice, while the same pair in several receiver tables counts once.
    std::set<VerbKey> verbs;
    auto add = [&](const auto& table) {
        for (const MessageVerb& verb : table)
            verbs.insert({ ToLower(verb.word), verb.match });
    };
    add(kObjectVerbs);
    add(GameLogicLayer::MessageVerbs());
    add(kScreenVerbs);
    add(kScrollMenuVerbs);
    add(kMenuVerbs);
    add(kSubgameVerbs);
    add(kPointSystemVerbs);
    add(kCanvasVerbs);
    add(kPuzzleVerbs);
    add(kPlayAreaVerbs);
    add(kCellVerbs);
    return verbs;
}

std::optional<VerbMatch> MatchNamed(const std::string& text)
{
    // Only these four match kinds are recognised by their names; any other text gives nullopt.
    for (VerbMatch match : { VerbMatch::FirstPieceIs, VerbMatch::FirstPieceContains, VerbMatch::MessageIs,
             VerbMatch::MessageContains })
        if (text == VerbMatchName(match))
            return match;
    return std::nullopt;
}

std::string Describe(const VerbKey& verb)
{
    return "'" + verb.first + "' (" + std::string(VerbMatchName(verb.second)) + ")";
}

// The verb of a table's first cell: its first code span up to the first "_".
std::string VerbOf(const std::string& cell)
{
    const std::vector<std::string> spans = test::CodeSpans(cell);
    // A cell with no code span gives an empty verb, which the caller reports as a bad row.
    return spans.empty() ? std::string() : ToLower(SF_splitLeft(spans[0], "_"));
}

TEST_F(AuthoringReferenceTest, PagesNameEveryMessageVerbAndNoOther)
{
    // The check runs both ways: every row's verb must be known to the engine, and every engine
    // verb must appear in some row.
    const std::set<VerbKey> engine = EngineVerbs();
    std::set<VerbKey> named;
    for (const NamedRow& row : RowsOfTables("Verb")) {
        const std::string verb = VerbOf(row.cells[0]);
        const std::optional<VerbMatch> match = MatchNamed(Cell(row, "Matched when"));
        // A row without a usable verb or match is reported and left out of the named set.
        if (verb.empty() || !match) {
            ADD_FAILURE() << Where(*row.page, row.line) << ": a verb row needs `VERB...` and a 'Matched when' the engine uses: "
                          << row.cells[0];
            continue;
        }
        named.insert({ verb, *match });
        EXPECT_TRUE(engine.contains({ verb, *match }))
            << Where(*row.page, row.line) << ": no receiver takes the verb " << Describe({ verb, *match });
    }
    for (const VerbKey& verb : engine)
        EXPECT_TRUE(named.contains(verb)) << "no page names the verb " << Describe(verb);
}

TEST_F(AuthoringReferenceTest, PagesNameEveryScriptStatementAndNoOther)
{
    std::set<std::string> engine;
    for (const MessageVerb& statement : kScriptStatements)
        engine.insert(ToLower(statement.word));
    std::set<std::string> named;
    for (const NamedRow& row : RowsOfTables("Statement")) {
        const std::vector<std::string> spans = test::CodeSpans(row.cells[0]);
        // The first span is cut at its first space, then at its first "_", then lower-cased; an
        // empty word is still inserted and fails the engine check.
        const std::string word = spans.empty() ? std::string() : ToLower(SF_splitLeft(SF_splitLeft(spans[0], " "), "_"));
        named.insert(word);
        EXPECT_TRUE(engine.contains(word)) << Where(*row.page, row.line) << ": no statement '" << word << "'";
    }
    for (const std::string& statement : engine)
        EXPECT_TRUE(named.contains(statement)) << "no page names the statement '" << statement << "'";
}

TEST_F(AuthoringReferenceTest, PagesNameEveryObjectTypeAndNoOther)
{
    std::set<std::string> engine;
    for (const BuiltInType& type : BuiltInTypes())
        engine.insert(ToLower(type.name));
    std::set<std::string> named;
    // Every code span in the first cell counts, so one row may name several types.
    for (const NamedRow& row : RowsOfTables("Type"))
        for (const std::string& span : test::CodeSpans(row.cells[0])) {
            named.insert(ToLower(span));
            EXPECT_TRUE(engine.contains(ToLower(span))) << Where(*row.page, row.line) << ": no object type '" << span << "'";
        }
    for (const std::string& type : engine)
        EXPECT_TRUE(named.contains(type)) << "no page names the object type '" << type << "'";
}

TEST_F(AuthoringReferenceTest, PagesNameEveryPieceTypeAndNoOther)
{
    // A type that holds the word is written `*word*`.
    std::set<std::string> engine;
    for (const PieceType& type : kPieceTypes) {
        std::string word = ToLower(type.word);
        // Contains types are wrapped in asterisks, so the same word can appear twice: `door` for
        // an exact match and `*door*` for one that holds it.
        if (type.match == PieceMatch::Contains) {
            word.insert(word.begin(), '*');
            word.push_back('*');
        }
        engine.insert(std::move(word));
    }
    std::set<std::string> named;
    for (const NamedRow& row : RowsOfTables("Piece type"))
        for (const std::string& span : test::CodeSpans(row.cells[0])) {
            named.insert(ToLower(span));
            EXPECT_TRUE(engine.contains(ToLower(span))) << Where(*row.page, row.line) << ": no piece type '" << span << "'";
        }
    for (const std::string& type : engine)
        EXPECT_TRUE(named.contains(type)) << "no page names the piece type '" << type << "'";
}

TEST_F(AuthoringReferenceTest, PagesNameEveryFileKindOnItsOwnPageAndNoOther)
{
    std::map<std::string, std::string> engine; // name -> page
    for (const GameFileKind& kind : GameFileKinds())
        engine.emplace(std::string(kind.name), std::string(kind.page));
    std::set<std::pair<std::string, std::string>> named; // name, page
    for (const NamedRow& row : RowsOfTables("File kind")) {
        // The first cell is used as written, not lower-cased or taken from a code span, so it must
        // equal the engine's name exactly.
        const std::string& name = row.cells[0];
        named.insert({ name, row.page->name });
        EXPECT_TRUE(engine.contains(name)) << Where(*row.page, row.line) << ": no file kind '" << name << "'";
    }
    for (const auto& [name, page] : engine)
        EXPECT_TRUE(named.contains({ name, page })) << "the page " << page << " does not name the file kind '" << name << "'";
}

} // namespace
} // namespace bc
