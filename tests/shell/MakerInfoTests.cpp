/*
 * Checks that ReadMakerInfo takes its known keys from Info/Maker.TXT and records every line it
 * cannot use as a data problem. It also checks that a missing file gives empty addresses and shows
 * no message box.
 */
#include "shell/MakerInfo.h"

#include "platform/windows/MessageBox.h"
#include "shell/DataReport.h"
#include "support/TempGameFolder.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(MakerInfo, ReadsTheKnownKeysAndReportsTheRest)
{
    test::TempGameFolder folder;
    ClearDataProblems();
    // Problems are still recorded while quiet; the test counts them below instead of reading them
    // from output.
    SetDataReportQuiet(true);
    folder.Write("Info/Maker.TXT",
        "# the maker\r\n"
        "Web = https://example.org/\r\n"
        "support=help@example.org\r\n"
        "purchase=https://example.org/buy?a=b\r\n"
        "no equals sign\r\n"
        "colour=blue\r\n"
        "description=Games = fun\r\n");
    MakerInfo info = ReadMakerInfo();
    EXPECT_EQ(info.web, "https://example.org/");
    EXPECT_EQ(info.support, "help@example.org");
    EXPECT_EQ(info.purchase, "https://example.org/buy?a=b");
    // Only the first equals sign splits key from value, so the second one stays in the text.
    EXPECT_EQ(info.description, "Games = fun");
    ASSERT_EQ(DataProblems().size(), 2u);
    EXPECT_EQ(DataProblems()[0].line, 5);
    EXPECT_EQ(DataProblems()[1].line, 6);
    SetDataReportQuiet(false);
}

TEST(MakerInfo, MissingFileGivesEmptyAddressesWithoutAMessage)
{
    test::TempGameFolder folder;
    // Clears the record so the emptiness check below sees only boxes shown by this read.
    platform::ClearShownMessageBoxes();
    MakerInfo info = ReadMakerInfo();
    EXPECT_EQ(info.web, "");
    EXPECT_EQ(info.support, "");
    EXPECT_EQ(info.purchase, "");
    EXPECT_TRUE(platform::ShownMessageBoxes().empty());
}

} // namespace
} // namespace bc
