#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bc {

// The program's command line (each form also takes --data-dir DIR):
//   brindlecraft [--window] [--game-dir DIR] [--seed N]
//   brindlecraft --headless [--game-dir DIR] [--seed N] [--script FILE]
//   brindlecraft --check [--game-dir DIR]
//   brindlecraft --headless --monkey N [--seed N] [--game-dir DIR]
struct ProgramOptions {
    bool headless = false;
    // Check the game folder's data and end (app/DataChecker.h).
    bool check = false;
    // Start in an 800x600 window rather than full screen.
    bool window = false;
    bool help = false;
    std::optional<std::filesystem::path> gameDir;
    // The folder for the player's files (platform/GameFolder.h, SetDataDirectory).
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> script;
    // The number of random events of a soak run (app/Monkey.h).
    std::optional<std::uint64_t> monkey;
};

struct CommandLineResult {
    ProgramOptions options;
    std::string error; // empty when the line was read
};

// args without the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace bc
