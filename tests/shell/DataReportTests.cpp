/*
 * Checks the data problem report. ReportDataProblem prints each problem to standard error as
 * "[data] file:line: message", with the game folder prefix cut from the path and the line left out
 * when it is zero, and records every problem, even quiet ones, until ClearDataProblems.
 * DataReferenceScope ties a file to the descriptor and line that name it, so ReportFileProblem
 * credits the place that named the file.
 */
#include "shell/DataReport.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(DataReport, PrintsAndListsProblemsNamedFromTheGameFolder)
{
    test::TempGameFolder game;
    // The problem list is global, so it is cleared first to keep other tests' entries out of the
    // indexed checks below.
    ClearDataProblems();
    testing::internal::CaptureStderr();
    ReportDataProblem(game.Full("\\Info\\Screens\\hall.txt"), 12, "unknown type 'doorr'; object skipped");
    ReportDataProblem("\\Info\\x.txt", 0, "file is empty");
    // Quiet mode stops the printing only: this problem is still recorded, as the count of three
    // and entry 2 show.
    SetDataReportQuiet(true);
    ReportDataProblem("\\Info\\y.txt", 1, "quiet");
    SetDataReportQuiet(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "[data] \\Info\\Screens\\hall.txt:12: unknown type 'doorr'; object skipped\n"
        "[data] \\Info\\x.txt: file is empty\n");
    ASSERT_EQ(DataProblems().size(), 3u);
    EXPECT_EQ(DataProblems()[0].file, "\\Info\\Screens\\hall.txt");
    EXPECT_EQ(DataProblems()[2].message, "quiet");
    ClearDataProblems();
    EXPECT_TRUE(DataProblems().empty());
}

TEST(DataReport, FileProblemsAreReportedWhereTheFileIsNamed)
{
    test::TempGameFolder game;
    ClearDataProblems();
    SetDataReportQuiet(true);
    const std::string states = game.Full("\\Info\\states.txt");
    const std::string frames = game.Full("\\Info\\frames.txt");
    {
        const DataReferenceScope outer(states, game.Full("\\Info\\data.txt"), 1);
        const DataReferenceScope inner(frames, game.Full("\\Info\\animations.txt"), 2);
        // The innermost scope for each path names it, whatever else is open.
        ReportFileProblem(states, "not found");
        ReportFileProblem(game.Full("\\INFO\\FRAMES.TXT"), "not found");
        EXPECT_EQ(CurrentDataReference().file, "\\Info\\animations.txt");
        EXPECT_EQ(CurrentDataReference().line, 2);
    }
    // With the scopes closed the file itself is named.
    ReportFileProblem(states, "not found");
    // Once both scopes are destroyed no reference is current, so the file is empty.
    EXPECT_EQ(CurrentDataReference().file, "");
    SetDataReportQuiet(false);

    ASSERT_EQ(DataProblems().size(), 3u);
    EXPECT_EQ(DataProblems()[0].file, "\\Info\\data.txt");
    EXPECT_EQ(DataProblems()[0].line, 1);
    EXPECT_EQ(DataProblems()[0].message, "file \\Info\\states.txt not found");
    EXPECT_EQ(DataProblems()[1].file, "\\Info\\animations.txt");
    EXPECT_EQ(DataProblems()[1].line, 2);
    EXPECT_EQ(DataProblems()[2].file, "\\Info\\states.txt");
    EXPECT_EQ(DataProblems()[2].line, 0);
    EXPECT_EQ(DataProblems()[2].message, "not found");
    ClearDataProblems();
}

} // namespace
} // namespace bc
