#include "shell/DataReport.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(DataReport, PrintsAndListsProblemsNamedFromTheGameFolder)
{
    test::TempGameFolder game;
    ClearDataProblems();
    testing::internal::CaptureStderr();
    ReportDataProblem(game.Full("\\Info\\Screens\\hall.txt"), 12, "unknown type 'doorr'; object skipped");
    ReportDataProblem("\\Info\\x.txt", 0, "file is empty");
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

} // namespace
} // namespace bc
