/*
 * Checks the string helpers and the keyed collection. The SF_ helpers and SplitNonEmpty look for
 * the first or last match of a needle, comparing letters without case, except that SplitNonEmpty's
 * delimiter compares with case. The collection keeps items in order, counts from one and refuses
 * keys that repeat without regard to case.
 */
#include "shell/KeyedCollection.h"
#include "shell/Strings.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

using Pieces = std::vector<std::string>;

TEST(SplitNonEmpty, DropsEmptyPieces)
{
    EXPECT_EQ(SplitNonEmpty("  a  b ", " "), (Pieces { "a", "b" }));
    EXPECT_EQ(SplitNonEmpty("a__b_", "_"), (Pieces { "a", "b" }));
    EXPECT_TRUE(SplitNonEmpty("", " ").empty());
    EXPECT_TRUE(SplitNonEmpty("___", "_").empty());
    // The delimiter compares with letter case.
    EXPECT_EQ(SplitNonEmpty("aXbxc", "x"), (Pieces { "aXb", "c" }));
}

TEST(StringFunctions, CaseInsensitiveFirstOccurrence)
{
    struct Case {
        std::string text, needle, replacement, replaced, left, right, removed;
    };
    // Each case shows every helper on one text. splitLeft keeps what stands before the first
    // match, splitRight keeps what stands after it, and remove drops that match. When there is no
    // match, all of them return the text unchanged.
    const Case cases[] = {
        { "AbcAbc", "abc", "x", "xAbc", "", "Abc", "Abc" },
        { "abc", "B", "b", "abc", "a", "c", "ac" },     // needle equals replacement ignoring case
        { "hello", "zz", "y", "hello", "hello", "hello", "hello" }, // no occurrence
        { "text", "", "y", "text", "text", "text", "text" },        // an empty needle never matches
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.needle);
        EXPECT_EQ(SF_replace(c.text, c.needle, c.replacement), c.replaced);
        EXPECT_EQ(SF_splitLeft(c.text, c.needle), c.left);
        EXPECT_EQ(SF_splitRight(c.text, c.needle), c.right);
        EXPECT_EQ(SF_remove(c.text, c.needle), c.removed);
    }
}

TEST(StringFunctions, TrimDropsBlanksAtBothEndsOnly)
{
    // The long case goes beyond a short-string buffer, so heap-held text is trimmed as well.
    const char* cases[][2] = {
        { "  a b \t\r", "a b" }, { "plain", "plain" }, { " \t \r\n", "" }, { "", "" },
        { "\tline of a data file that is longer than a short string\r", "line of a data file that is longer than a short string" },
    };
    for (const auto& c : cases) {
        // The string_view and std::string overloads must give the same result.
        EXPECT_EQ(Trim(std::string_view(c[0])), c[1]);
        EXPECT_EQ(Trim(std::string(c[0])), c[1]);
    }
}

TEST(StringFunctions, InstrRevCountsFromOne)
{
    // The result is the 1-based position of the last match, so the second backslash in "a\b\c" is
    // at 4.
    EXPECT_EQ(SF_InstrRev("a\\b\\c", "\\"), 4);
    // Matching ignores case, and 0 means the needle was not found.
    EXPECT_EQ(SF_InstrRev("abc", "ABC"), 1);
    EXPECT_EQ(SF_InstrRev("abc", "x"), 0);
    EXPECT_EQ(SF_InstrRev("abc", ""), 0);
    EXPECT_EQ(SF_InstrRev("ab", "abc"), 0);
}

TEST(KeyedCollection, OrderedOneBasedAndRefusesDuplicateKeys)
{
    KeyedCollection<int> items;
    EXPECT_TRUE(items.Add(1, "First"));
    EXPECT_TRUE(items.Add(2, "second"));
    // "FIRST" repeats "First" without regard to case and is refused, so the count below is 4, not
    // 5.
    EXPECT_FALSE(items.Add(3, "FIRST"));
    EXPECT_TRUE(items.Add(4)); // items without a key never collide
    EXPECT_TRUE(items.Add(5));
    ASSERT_EQ(items.Count(), 4u);
    EXPECT_EQ(items.Item(1), 1);
    // Item counts from one: item 4 is the fourth accepted value, 5.
    EXPECT_EQ(items.Item(4), 5);
    ASSERT_NE(items.Find("SECOND"), nullptr);
    EXPECT_EQ(*items.Find("SECOND"), 2);
    // Removing by key moves the later items up one place, so "second" becomes item 1.
    EXPECT_TRUE(items.Remove("first"));
    EXPECT_EQ(items.Item(1), 2);
    EXPECT_EQ(*items.Find("Second"), 2);
    EXPECT_FALSE(items.Contains("first"));
    // A removed key can be used again, and the new item goes to the end.
    EXPECT_TRUE(items.Add(6, "first"));
    EXPECT_EQ(items.Item(items.Count()), 6);
    // Taking out an item without a key moves the keyed ones after it up.
    items.RemoveAt(2);
    EXPECT_EQ(*items.Find("first"), 6);
    // At this point the items are 2, 5 and 6, so 6 is item 3.
    EXPECT_EQ(items.Item(3), 6);
    EXPECT_TRUE(items.Remove("second"));
    EXPECT_EQ(*items.Find("FIRST"), 6);
    EXPECT_EQ(items.Count(), 2u);
}

} // namespace
} // namespace bc
