/*
 * Drives the numeric field parsers through table cases and checks how they round, trim, check the
 * width and reject bad input. It also checks that the Read*Field wrappers report failures with
 * file and line, that booleans parse, and that a packed colour splits into its channels.
 */
#include "shell/DataReport.h"
#include "shell/Numbers.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(Numbers, WholeFieldRoundsHalvesToEvenAndChecksTheWidth)
{
    // Each case gives the expected result of a 16-bit and a 32-bit parse; nullopt means the field
    // is rejected.
    struct Case {
        std::string field;
        std::optional<std::int32_t> bits16, bits32;
    };
    // Halves round to even: "2.5" gives 2 and "-3.5" gives -4. "32767.5" rounds up to 32768, so it
    // fails 16 bits but fits 32. "-32768.5" rounds to the even -32768, so it fits both. Blanks and
    // a trailing CR are trimmed, but inner blanks, hex, inf and nan are refused.
    const Case cases[] = {
        { "12", 12, 12 },
        { "  -7  ", -7, -7 },
        { "+3\r", 3, 3 },
        { "0.5", 0, 0 },
        { "1.5", 2, 2 },
        { "2.5", 2, 2 },
        { "-2.5", -2, -2 },
        { "-3.5", -4, -4 },
        { "2.4999", 2, 2 },
        { "2.5001", 3, 3 },
        { ".5", 0, 0 },
        { "7.", 7, 7 },
        { "1e3", 1000, 1000 },
        { "32767", 32767, 32767 },
        { "-32768", -32768, -32768 },
        { "32767.5", std::nullopt, 32768 },
        { "-32768.5", -32768, -32768 },
        { "32768", std::nullopt, 32768 },
        { "2147483647", std::nullopt, 2147483647 },
        { "2147483648", std::nullopt, std::nullopt },
        { "-2147483648", std::nullopt, INT32_MIN },
        { "1e400", std::nullopt, std::nullopt },
        { "", std::nullopt, std::nullopt },
        { "   ", std::nullopt, std::nullopt },
        { "12abc", std::nullopt, std::nullopt },
        { "1 2", std::nullopt, std::nullopt },
        { "abc", std::nullopt, std::nullopt },
        { "nothing", std::nullopt, std::nullopt },
        { "inf", std::nullopt, std::nullopt },
        { "nan", std::nullopt, std::nullopt },
        { "0x10", std::nullopt, std::nullopt },
        { "--1", std::nullopt, std::nullopt },
        { ".", std::nullopt, std::nullopt },
        { "1e", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.field));
        EXPECT_EQ(ParseNumber(c.field, NumberWidth::Bits16), c.bits16);
        EXPECT_EQ(ParseInt32(c.field), c.bits32);
    }
    // ParseInt16 returns the narrow type itself, not an int32 that has been range-checked.
    EXPECT_EQ(ParseInt16("-300"), std::optional<std::int16_t>(-300));
}

TEST(Numbers, ReadingAFieldReportsTheFileAndLine)
{
    ClearDataProblems();
    // Captures stderr so the report text, not only the recorded problem, can be checked.
    testing::internal::CaptureStderr();
    // 40000 is above the 16-bit maximum of 32767, so the range failure is reported as "number
    // expected" at a.txt:3.
    EXPECT_EQ(ReadInt16Field("40000", "\\Info\\a.txt", 3), std::nullopt);
    EXPECT_EQ(ReadInt32Field("x", "\\Info\\b.txt", 4), std::nullopt);
    EXPECT_EQ(ReadBooleanField("yes", "\\Info\\c.txt", 5), std::nullopt);
    // A valid field with surrounding blanks parses and adds no problem, so the count below stays
    // at the three failures.
    EXPECT_EQ(ReadInt16Field(" 5 ", "\\Info\\a.txt", 6), std::optional<std::int16_t>(5));
    std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("[data] \\Info\\a.txt:3: number expected"), std::string::npos) << errors;
    EXPECT_NE(errors.find("[data] \\Info\\b.txt:4: number expected"), std::string::npos) << errors;
    ASSERT_EQ(DataProblems().size(), 3u);
    EXPECT_EQ(DataProblems()[2].file, "\\Info\\c.txt");
    EXPECT_EQ(DataProblems()[2].line, 5);
    ClearDataProblems();
}

TEST(Numbers, BooleansAreTrueAndFalseInAnyCase)
{
    EXPECT_EQ(ParseBoolean("True"), true);
    EXPECT_EQ(ParseBoolean(" FALSE "), false);
    EXPECT_EQ(ParseBoolean("true"), true);
    // Only the words true and false are accepted, whatever their case; a numeric truth value such
    // as "-1" is refused.
    EXPECT_EQ(ParseBoolean("-1"), std::nullopt);
    EXPECT_EQ(ParseBoolean(""), std::nullopt);
    EXPECT_EQ(BooleanText(true), "True");
    EXPECT_EQ(BooleanText(false), "False");
}

TEST(Numbers, SplitColourReadsRedFromTheLowByte)
{
    struct Case {
        std::int32_t colour;
        std::int32_t red, green, blue;
    };
    // Red sits in the low byte: 0x123456 splits into red 0x56, green 0x34 and blue 0x12.
    const Case cases[] = {
        { 255, 255, 0, 0 },
        { 0xC8C8C8, 200, 200, 200 },
        { 0x123456, 0x56, 0x34, 0x12 },
        { 16777215, 255, 255, 255 },
        { 0, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        Rgb rgb = SplitColour(c.colour);
        EXPECT_EQ(rgb.red, c.red);
        EXPECT_EQ(rgb.green, c.green);
        EXPECT_EQ(rgb.blue, c.blue);
    }
}

} // namespace
} // namespace bc
