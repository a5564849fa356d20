/*
 * Tests reading the shooter's formation file, the cell file and the cell list from a fixture game
 * folder. Each case writes a file, reads it with reports on or off, then checks both the values
 * read and the data problems collected. Reports name the file and line, and the reader keeps what
 * it could read rather than failing the whole file.
 */
#include "arcade/PlayAreaFiles.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "support/SceneFolderFixture.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

class PlayAreaFilesTest : public test::SceneFixture {
protected:
    // Points become "x,y " and each formation ends with "* ", so two points then one give "100,50
    // 200,50 * 300,80 * ".
    std::string Formations(const std::vector<Formation>& formations) const
    {
        std::string text;
        for (const Formation& formation : formations) {
            for (const CoordObject& point : formation)
                text += std::to_string(point.X) + "," + std::to_string(point.Y) + " ";
            text += "* ";
        }
        return text;
    }
};

TEST_F(PlayAreaFilesTest, FormationFileIsOneLineOfPointsClosedByStars)
{
    struct Case {
        const char* text;
        const char* formations;
        const char* problem; // a fragment of a report, or "" for none
        std::size_t reports;
    };
    // Coordinates are rounded half to even, so 1.5 and 2.5 both become 2; "100 50 200" closes
    // nothing and gives three reports.
    const Case cases[] = {
        { "100 50 200 50 * 300 80 *", "100,50 200,50 * 300,80 * ", "", 0 },
        { "100 50 200 50 * 300 80 *\r\n", "100,50 200,50 * 300,80 * ", "", 0 },
        { "  1.5   2.5 *  ", "2,2 * ", "", 0 }, // halves to even, blanks are no pieces
        { "* *", "* * ", "", 0 },
        { "100 50 * 7 8", "100,50 * ", ":1: 1 point after the last '*' belongs to no formation", 1 },
        { "100 50 200 * 1 2 *", "100,50 * 1,2 * ", ":1: x '200' has no y", 1 },
        { "100 50 200", "", "x '200' has no y", 3 },
        { "x 50 1 2 *", "1,2 * ", ":1: number from -32768 to 32767 expected, found 'x'", 1 },
        { "40000 1 *", "* ", "found '40000'", 1 },
        { "100 50\r\n200 60 *", "100,50 200,60 * ", ":2: the formation file is one line", 1 },
        { "", "", "no formation closed with '*'", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Problems from the previous case are cleared so counts stay per case.
        ClearDataProblems();
        folder.Write("Info/shooterdata.txt", c.text);
        // A file that exists always gives a value, even when every line is wrong.
        const auto formations = ReadFormationFile(g_strGamePath + kFormationFile, ReportProblems::Yes);
        ASSERT_TRUE(formations);
        EXPECT_EQ(Formations(*formations), c.formations);
        EXPECT_NE(Problems().find(c.problem), std::string::npos) << Problems();
        // The count catches extra reports that the fragment check alone would miss.
        EXPECT_EQ(DataProblems().size(), c.reports) << Problems();
    }
}

TEST_F(PlayAreaFilesTest, QuietReadingReportsNothingAndAMissingFileIsNoFormations)
{
    folder.Write("Info/shooterdata.txt", "1 2 3");
    // Reading quietly still returns what was read.
    EXPECT_TRUE(ReadFormationFile(g_strGamePath + kFormationFile, ReportProblems::No));
    DeleteFileIfExists(g_strGamePath + kFormationFile);
    // A missing file gives no value at all, unlike a damaged one.
    EXPECT_FALSE(ReadFormationFile(g_strGamePath + kFormationFile, ReportProblems::No));
    EXPECT_EQ(Problems(), "");
    EXPECT_FALSE(ReadFormationFile(g_strGamePath + kFormationFile, ReportProblems::Yes));
    // The same missing file read with reports on says it was not found.
    EXPECT_NE(Problems().find("not found"), std::string::npos) << Problems();
}

TEST_F(PlayAreaFilesTest, CellFileAndCellList)
{
    // Six lines: text, number, flag, cell list path and two more; " 12.5 " is read as 12.
    WriteLines("Info/games/cells.txt", { "shooter", " 12.5 ", "1", "<CurrentDirectory>\\list.txt", "-", "-" });
    std::optional<CellFile> cells = ReadCellFile(g_strGamePath + "\\Info\\games\\cells.txt", ReportProblems::Yes);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->text, "shooter");
    EXPECT_EQ(cells->number, 12);
    EXPECT_TRUE(cells->flag);
    EXPECT_EQ(cells->cellList, "<CurrentDirectory>\\list.txt");
    EXPECT_EQ(Problems(), "");

    WriteLines("Info/games/short.txt", { "short", "many", "True" });
    cells = ReadCellFile(g_strGamePath + "\\Info\\games\\short.txt", ReportProblems::Yes);
    ASSERT_TRUE(cells);
    EXPECT_EQ(cells->number, 0);
    EXPECT_FALSE(cells->flag) << "only \"1\" is true";
    EXPECT_EQ(cells->cellList, "");
    EXPECT_NE(Problems().find("short.txt:4: cell file has 3 lines, 6 expected"), std::string::npos) << Problems();
    EXPECT_NE(Problems().find("short.txt:2: number expected, found 'many'"), std::string::npos) << Problems();

    ClearDataProblems();
    // <CurrentDirectory> is replaced with the folder passed in; an empty line stays as an empty
    // entry, reported, and each entry keeps its line number.
    WriteLines("Info/games/list.txt", { "<CurrentDirectory>\\cannon.txt", "", "\\Info\\x\\shot.txt" });
    auto list = ReadCellList(g_strGamePath + "\\Info\\games\\list.txt", "\\Info\\games\\", ReportProblems::Yes);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].dataPath, "\\Info\\games\\cannon.txt");
    EXPECT_EQ((*list)[1].dataPath, "");
    EXPECT_EQ((*list)[2].dataPath, "\\Info\\x\\shot.txt");
    EXPECT_EQ((*list)[2].line, 3);
    EXPECT_NE(Problems().find("list.txt:2: empty line"), std::string::npos) << Problems();
}

} // namespace
} // namespace bc
