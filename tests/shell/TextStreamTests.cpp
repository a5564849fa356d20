/*
 * Checks that TextStream splits bytes into lines at LF or CRLF, keeps a last line that has no
 * ending, and counts lines as it reads them.
 */
#include "shell/TextStream.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using Lines = std::vector<std::string>;

// Reads every line and checks after each read that LineNumber equals the number of lines read so
// far.
Lines ReadAll(TextStream& stream)
{
    Lines lines;
    while (!stream.AtEnd()) {
        lines.push_back(stream.ReadLine());
        EXPECT_EQ(stream.LineNumber(), static_cast<int>(lines.size()));
    }
    return lines;
}

TEST(TextStream, ReadsCrLfAndLfLinesAndALastLineWithoutEnd)
{
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // Only LF ends a line, with a CR before it dropped. A final ending adds no empty line, so
    // "\r\n" gives one empty line. Bytes above 127 pass through unchanged.
    const Case cases[] = {
        { "", {} },
        { "a\r\nb\r\n", { "a", "b" } },
        { "a\nb\n", { "a", "b" } },
        { "a\r\nb", { "a", "b" } },
        { "a\nb\r\nc", { "a", "b", "c" } },
        { "\r\n", { "" } },
        { "\n\n", { "", "" } },
        { "x\r\n\r\ny", { "x", "", "y" } },
        { "a\rb\n", { "a\rb" } }, // a lone CR is text
        { std::string("\xe9t\xe9\r\n", 5), { std::string("\xe9t\xe9", 3) } }, // 8-bit text as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        auto stream = TextStream::Reading("\\t.txt", c.bytes);
        EXPECT_EQ(ReadAll(*stream), c.lines);
        EXPECT_EQ(stream->ReadLine(), ""); // reading past the end is harmless
        // Reading past the end does not advance the line number.
        EXPECT_EQ(stream->LineNumber(), static_cast<int>(c.lines.size()));
    }
}

} // namespace
} // namespace bc
