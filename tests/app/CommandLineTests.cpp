/*
 * Tests the command-line parser and its help and version text: accepted combinations with the
 * option values they set, a list of combinations that must each produce an error, a check that the
 * help gives every option exactly one indented line, and runs of the built program through a shell
 * pipe for its printed output and exit status. The parsing tests call ParseCommandLine directly;
 * only the last test needs the built binary.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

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
    // This reads the headless parse, which gave no --monkey, so that field stays unset.
    EXPECT_FALSE(headless.options.monkey);

    CommandLineResult windowed = ParseCommandLine({ "--window" });
    ASSERT_EQ(windowed.error, "");
    EXPECT_FALSE(windowed.options.headless);
    EXPECT_TRUE(windowed.options.window);
    // An option not given leaves its field unset, which EXPECT_FALSE reads as false; the same
    // holds for dataDir, renderer and scale below.
    EXPECT_FALSE(windowed.options.gameDir);
    EXPECT_FALSE(windowed.options.seed);
    EXPECT_FALSE(windowed.options.record);
    EXPECT_FALSE(windowed.options.watch);

    CommandLineResult author = ParseCommandLine({ "--window", "--watch", "--record", "session.txt" });
    ASSERT_EQ(author.error, "");
    EXPECT_TRUE(author.options.watch);
    EXPECT_EQ(author.options.record, std::filesystem::path("session.txt"));

    CommandLineResult play = ParseCommandLine({ "--window", "--play" });
    ASSERT_EQ(play.error, "");
    EXPECT_TRUE(play.options.play);
    EXPECT_FALSE(play.options.launch);
    CommandLineResult launch = ParseCommandLine({ "--headless", "--launch" });
    ASSERT_EQ(launch.error, "");
    EXPECT_TRUE(launch.options.launch);

    CommandLineResult check = ParseCommandLine({ "--check", "--game-dir", "/games/demo", "--data-dir", "saves" });
    ASSERT_EQ(check.error, "");
    EXPECT_TRUE(check.options.check);
    EXPECT_FALSE(check.options.headless);
    EXPECT_FALSE(check.options.checkGccFormat);
    EXPECT_EQ(check.options.dataDir, std::filesystem::path("saves"));
    EXPECT_FALSE(windowed.options.dataDir);
    // --format=gcc is accepted only as one word and only together with --check, as the rejected
    // list below also shows.
    EXPECT_TRUE(ParseCommandLine({ "--check", "--format=gcc" }).options.checkGccFormat);

    CommandLineResult newGame = ParseCommandLine({ "--new-game", "games/mine", "--name", "My Game" });
    ASSERT_EQ(newGame.error, "");
    EXPECT_EQ(newGame.options.newGame, std::filesystem::path("games/mine"));
    EXPECT_EQ(newGame.options.newGameName, "My Game");
    EXPECT_FALSE(ParseCommandLine({ "--new-game", "games/mine" }).options.newGameName);

    CommandLineResult look = ParseCommandLine({ "--window", "--renderer", "gpu", "--scale", "sharp" });
    ASSERT_EQ(look.error, "");
    EXPECT_EQ(look.options.renderer, "gpu");
    EXPECT_EQ(look.options.scale, "sharp");
    EXPECT_FALSE(windowed.options.renderer);
    EXPECT_FALSE(windowed.options.scale);
}

TEST(CommandLine, RefusesWhatItCannotRead)
{
    // Each entry must fail on its own: a missing value, a negative seed or one of 4294967296,
    // options that need --headless or --check, and modes that exclude each other such as
    // --headless with --window or --new-game with --check.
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
        { "--record" },
        { "--headless", "--record", "session.txt" },
        { "--headless", "--watch" },
        { "--check", "--watch" },
        { "--check", "--record", "session.txt" },
        { "--launch" },
        { "--headless", "--launch", "--play" },
        { "--headless", "--launch", "--monkey", "10" },
        { "--check", "--play" },
        { "--format=gcc" },
        { "--check", "--format=json" },
        { "--check", "--format", "gcc" },
        { "--new-game" },
        { "--name", "My Game" },
        { "--new-game", "games/mine", "--check" },
        { "--new-game", "games/mine", "--game-dir", "games/other" },
        { "--new-game", "games/mine", "--headless" },
        { "--renderer", "opengl" },
        { "--renderer" },
        { "--scale", "blurry" },
        { "--headless", "--scale", "sharp" },
        { "--check", "--renderer", "gpu" },
        { "--new-game", "games/mine", "--scale", "sharp" },
    };
    for (const auto& args : bad)
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

// The lines of a text that begin with prefix.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

TEST(CommandLine, HelpListsEveryOptionOnOneLineOfItsOwn)
{
    // Each option the program reads, as it would be given on its own line.
    struct Option {
        const char* name;
        std::vector<std::string> accepted; // a command line that uses it
    };
    // Each accepted line also carries what the parser demands with the option, such as --headless
    // before --script or --monkey, so that parsing it alone succeeds.
    const Option options[] = {
        { "--window", { "--window" } },
        { "--game-dir", { "--game-dir", "DIR" } },
        { "--data-dir", { "--data-dir", "DIR" } },
        { "--seed", { "--seed", "7" } },
        { "--headless", { "--headless" } },
        { "--script", { "--headless", "--script", "run.txt" } },
        { "--monkey", { "--headless", "--monkey", "10" } },
        { "--check", { "--check" } },
        { "--format=gcc", { "--check", "--format=gcc" } },
        { "--new-game", { "--new-game", "DIR" } },
        { "--name", { "--new-game", "DIR", "--name", "NAME" } },
        { "--play", { "--play" } },
        { "--launch", { "--headless", "--launch" } },
        { "--record", { "--record", "session.txt" } },
        { "--watch", { "--watch" } },
        { "--renderer", { "--renderer", "gpu" } },
        { "--scale", { "--scale", "sharp" } },
        { "--help", { "--help" } },
        { "--version", { "--version" } },
    };
    const std::string help = HelpText();
    for (const Option& option : options) {
        SCOPED_TRACE(option.name);
        EXPECT_EQ(ParseCommandLine(option.accepted).error, "");
        // Option lines of the help start with two spaces, so the prefix skips prose lines that
        // merely mention an option; exactly one line must match each name.
        const std::vector<std::string> lines = LinesStartingWith(help, std::string("  ") + option.name);
        ASSERT_EQ(lines.size(), 1u) << help;
        // The name, then what it does.
        EXPECT_GT(lines[0].size(), std::string(option.name).size() + 10) << lines[0];
    }
    // Counting every line that starts with two spaces and "--" against this table catches an
    // option the help lists but the test does not know.
    EXPECT_EQ(LinesStartingWith(help, "  --").size(), std::size(options)) << "an option the test does not know:\n" << help;
    EXPECT_TRUE(ParseCommandLine({ "--version" }).options.version);
    EXPECT_EQ(VersionText(), "Brindlecraft 1.0\n");
}

// The real program's output and status for a command line.
std::pair<std::string, int> RunProgram(const std::string& arguments)
{
    std::string output;
    // BC_GAME_BINARY is the path of the built program; popen runs the command through the shell,
    // and stderr is discarded so only what goes to stdout is compared.
    FILE* pipe = ::popen((std::string(BC_GAME_BINARY) + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return { "", -1 };
    std::array<char, 4096> buffer {};
    // fread returns 0 at the end of the output or on an error, which ends the loop.
    while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), count);
    const int status = ::pclose(pipe);
    // pclose gives a wait status; the exit code is read only when the program ended normally, and
    // -1 stands for a signal or a pipe that could not be opened.
    return { output, WIFEXITED(status) ? WEXITSTATUS(status) : -1 };
}

TEST(CommandLine, TheProgramPrintsItsVersionAndHelpAndEnds)
{
    // The test is skipped rather than failed when the binary has not been built.
    if (!std::filesystem::exists(BC_GAME_BINARY))
        GTEST_SKIP() << "the program is not built: " << BC_GAME_BINARY;
    EXPECT_EQ(RunProgram("--version"), std::make_pair(VersionText(), 0));
    EXPECT_EQ(RunProgram("--help"), std::make_pair(HelpText(), 0));
    // An unknown option makes the program end with status 2; its output is not compared.
    EXPECT_EQ(RunProgram("--bogus").second, 2);
}

} // namespace
} // namespace bc
