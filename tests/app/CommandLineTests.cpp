#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace bc {
namespace {

TEST(CommandLine, ReadsTheOptions)
{
    CommandLineResult headless = ParseCommandLine(
        { "--headless", "--game-dir", "/games/demo", "--seed", "42", "--script", "run.txt" });
    ASSERT_EQ(headless.error, "");
    EXPECT_TRUE(headless.options.headless);
    EXPECT_EQ(headless.options.gameDir, std::filesystem::path("/games/demo"));
    EXPECT_EQ(headless.options.seed, 42u);
    EXPECT_EQ(headless.options.script, std::filesystem::path("run.txt"));

    CommandLineResult monkey = ParseCommandLine({ "--headless", "--monkey", "1000000", "--seed", "7" });
    ASSERT_EQ(monkey.error, "");
    EXPECT_EQ(monkey.options.monkey, 1000000u);
    EXPECT_FALSE(headless.options.monkey);

    CommandLineResult windowed = ParseCommandLine({ "--window" });
    ASSERT_EQ(windowed.error, "");
    EXPECT_FALSE(windowed.options.headless);
    EXPECT_TRUE(windowed.options.window);
    EXPECT_FALSE(windowed.options.gameDir);
    EXPECT_FALSE(windowed.options.seed);

    CommandLineResult check = ParseCommandLine({ "--check", "--game-dir", "/games/demo", "--data-dir", "saves" });
    ASSERT_EQ(check.error, "");
    EXPECT_TRUE(check.options.check);
    EXPECT_FALSE(check.options.headless);
    EXPECT_EQ(check.options.dataDir, std::filesystem::path("saves"));
    EXPECT_FALSE(windowed.options.dataDir);
}

TEST(CommandLine, RefusesWhatItCannotRead)
{
    const std::vector<std::vector<std::string>> bad {
        { "--bogus" },
        { "--game-dir" },
        { "--window", "--data-dir" },
        { "--headless", "--seed", "-1" },
        { "--headless", "--seed", "4294967296" },
        { "--headless", "--seed", "" },
        { "--script", "run.txt" },
        { "--headless", "--window" },
        { "--check", "--headless" },
        { "--check", "--window" },
        { "--check", "--seed", "1" },
        { "--monkey", "10" },
        { "--headless", "--monkey", "-3" },
        { "--headless", "--monkey", "many" },
        { "--headless", "--monkey" },
        { "--headless", "--monkey", "10", "--script", "run.txt" },
    };
    for (const auto& args : bad)
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

} // namespace
} // namespace bc
