#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bc {

// The program's command line:
//   brindlecraft [--window] [--play] [--game-dir DIR] [--data-dir DIR] [--seed N] [--record FILE] [--watch]
//                [--renderer surface|gpu] [--scale sharp|smooth]
//   brindlecraft --headless [--launch] [--game-dir DIR] [--data-dir DIR] [--seed N] [--script FILE]
//   brindlecraft --check [--format=gcc] [--game-dir DIR] [--data-dir DIR]
//   brindlecraft --new-game DIR [--name NAME]
//   brindlecraft --headless --monkey N [--seed N] [--game-dir DIR] [--data-dir DIR]
//   brindlecraft --help | --version
struct ProgramOptions {
    bool headless = false;
    // Check the game folder's data and end (app/DataChecker.h).
    bool check = false;
    // With check: print each problem as compilers print errors (--format=gcc).
    bool checkGccFormat = false;
    // Write a new game into this folder and end (app/NewGame.h).
    std::optional<std::filesystem::path> newGame;
    // The new game's name (default: the folder's name).
    std::optional<std::string> newGameName;
    // Start in an 800x600 window rather than full screen.
    bool window = false;
    // Start the game at once, as if play had been pressed, without the windows
    // before the game (which the windowed program otherwise begins with).
    bool play = false;
    // Headless: begin with the windows before the game, driven by the script.
    bool launch = false;
    bool help = false;
    // Print the name and version and end.
    bool version = false;
    std::optional<std::filesystem::path> gameDir;
    // The folder for the player's files (platform/files/GameFolder.h, SetDataDirectory).
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> script;
    // The number of random events of a soak run (harness/Monkey.h).
    std::optional<std::uint64_t> monkey;
    // The windowed game writes the session as a harness script (harness/SessionRecorder.h).
    std::optional<std::filesystem::path> record;
    // The windowed game reloads changed data files as it runs (app/LiveReload.h).
    bool watch = false;
    // How the windowed game's frames reach the screen: "surface" or "gpu".
    std::optional<std::string> renderer;
    // How the picture is scaled to the window or screen: "sharp" or "smooth"
    // (remembered for the next runs).
    std::optional<std::string> scale;
};

struct CommandLineResult {
    ProgramOptions options;
    std::string error; // empty when the line was read
};

// args without the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The usage lines, printed after a command line that cannot be read.
extern const char* const kUsage;
// What --help prints: the usage lines, then every option with one line each.
std::string HelpText();
// What --version prints: the program's name and version, one line.
std::string VersionText();

} // namespace bc
