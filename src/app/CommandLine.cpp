/*
 * Turns the program's arguments into ProgramOptions in one pass and builds the help and version
 * texts. Each flag sets its field, and options with a value take the next argument. The first
 * argument that cannot be read stops the parse and sets result.error, leaving the options read so
 * far in place. After the pass, the combinations are checked in a fixed order, and only the first
 * rule broken becomes the error. HelpText and VersionText only join constant texts.
 */
#include "app/CommandLine.h"

#include "shell/Version.h"

#include <charconv>

namespace bc {
namespace {

// Reads the whole text as an unsigned number of type Number, or nothing. from_chars skips no
// spaces and takes no sign, and stop != end rejects trailing characters. For std::uint32_t, "12x"
// stops at 'x' and "4294967296" fails as out of range; both give nullopt, as does "".
template <typename Number>
std::optional<Number> WholeNumber(const std::string& text)
{
    Number number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return number;
}

} // namespace

const char* const kUsage =
    "usage: brindlecraft [--window] [--play] [--game-dir DIR] [--data-dir DIR] [--seed N] [--record FILE]\n"
    "                    [--watch] [--renderer surface|gpu] [--scale sharp|smooth]\n"
    "       brindlecraft --headless [--launch] [--game-dir DIR] [--data-dir DIR] [--seed N] [--script FILE]\n"
    "       brindlecraft --headless --monkey N [--seed N] [--game-dir DIR] [--data-dir DIR]\n"
    "       brindlecraft --check [--format=gcc] [--game-dir DIR] [--data-dir DIR]\n"
    "       brindlecraft --new-game DIR [--name NAME]\n"
    "       brindlecraft --help | --version\n";

const char* const kOptionsHelp =
    "options:\n"
    "  --window          play in an 800x600 window instead of full screen\n"
    "  --play            start the game at once, without the windows before it\n"
    "  --record FILE     write the windowed session as a harness script to FILE\n"
    "  --watch           rebuild what a changed file of the game folder was used for\n"
    "  --renderer WAY    surface (the default: the window's own surface) or gpu (an OpenGL renderer)\n"
    "  --scale HOW       sharp (whole multiples, nearest pixels) or smooth (filtered, the default); remembered\n"
    "  --game-dir DIR    the game folder (default: the folder of the program, else the installed game)\n"
    "  --data-dir DIR    the player's files (default: the game folder if writable, else in $XDG_DATA_HOME)\n"
    "  --seed N          start the random numbers from N (0 to 4294967295)\n"
    "  --headless        run with no window and no sound on a virtual clock, driven by a script\n"
    "  --script FILE     the headless script (default: standard input)\n"
    "  --launch          with --headless: begin with the windows before the game\n"
    "  --monkey N        with --headless: a soak run of N random events\n"
    "  --check           check the game folder's data and print every problem\n"
    "  --format=gcc      with --check: print each problem as PATH:LINE: error: MESSAGE, PATH on the disk\n"
    "  --new-game DIR    write a small new game into DIR (a new or empty folder) to start from\n"
    "  --name NAME       with --new-game: the new game's name (default: the folder's name)\n"
    "  --help, -h        print this help\n"
    "  --version         print the program's name and version\n";

// The usage lines come first, then the option lines, so --help shows the same usage that a bad
// command line prints.
std::string HelpText()
{
    return std::string(kUsage) + kOptionsHelp;
}

std::string VersionText()
{
    return std::string(kGameCaption) + "\n";
}

// Options may come in any order. A repeated option simply overwrites its earlier value.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLineResult result;
    ProgramOptions& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the next argument as this option's value by advancing i, so the loop does not
        // read it again as an option. Any text is taken, so "--game-dir --window" makes "--window"
        // the folder. With no argument left it sets "--seed needs a value" (for --seed) and
        // returns null, and the caller returns at once.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--play") {
            options.play = true;
        } else if (arg == "--launch") {
            options.launch = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--game-dir") {
            const std::string* dir = value();
            if (!dir)
                return result;
            options.gameDir = *dir;
        } else if (arg == "--data-dir") {
            const std::string* dir = value();
            if (!dir)
                return result;
            options.dataDir = *dir;
        } else if (arg == "--format=gcc") {
            options.checkGccFormat = true;
        } else if (arg.starts_with("--format=")) {
            result.error = "--format takes 'gcc' (--format=gcc)";
            return result;
        } else if (arg == "--new-game") {
            const std::string* dir = value();
            if (!dir)
                return result;
            options.newGame = *dir;
        } else if (arg == "--name") {
            const std::string* name = value();
            if (!name)
                return result;
            options.newGameName = *name;
        } else if (arg == "--watch") {
            options.watch = true;
        } else if (arg == "--record") {
            const std::string* file = value();
            if (!file)
                return result;
            options.record = *file;
        } else if (arg == "--renderer" || arg == "--scale") {
            const std::string* way = value();
            if (!way)
                return result;
            const bool renderer = arg == "--renderer";
            const char* first = renderer ? "surface" : "sharp";
            const char* second = renderer ? "gpu" : "smooth";
            if (*way != first && *way != second) {
                result.error = arg + " takes '" + first + "' or '" + second + "'";
                return result;
            }
            (renderer ? options.renderer : options.scale) = *way;
        } else if (arg == "--script") {
            const std::string* file = value();
            if (!file)
                return result;
            options.script = *file;
        } else if (arg == "--seed") {
            const std::string* text = value();
            if (!text)
                return result;
            // Any value from 0 to 4294967295 is accepted; "-1" and "4294967296" both fail the
            // parse.
            std::optional<std::uint32_t> seed = WholeNumber<std::uint32_t>(*text);
            if (!seed) {
                result.error = "--seed takes a whole number from 0 to 4294967295";
                return result;
            }
            options.seed = seed;
        } else if (arg == "--monkey") {
            const std::string* text = value();
            if (!text)
                return result;
            // Stored before the check, so a failed parse leaves the field empty. "--monkey 0" is
            // accepted, and the engaged optional then counts as given in the rules below.
            options.monkey = WholeNumber<std::uint64_t>(*text);
            if (!options.monkey) {
                result.error = "--monkey takes a number of events, a whole number from 0";
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    // True when either --renderer or --scale was given; both are settings for the windowed game
    // only.
    const bool windowLook = options.renderer || options.scale;
    // Leaves out help, version and newGameName, so --new-game combines only with --name, --help
    // and --version.
    const bool anyOtherThanNewGame = options.headless || options.check || options.window || options.play
        || options.launch || options.gameDir || options.dataDir || options.seed || options.script || options.monkey
        || options.record || options.watch || options.checkGccFormat || windowLook;
    // An else-if chain, so only the first broken rule is reported. For example, "--new-game d
    // --check" reports the --new-game rule and never reaches the --check one. --help and --version
    // appear in no rule and pass with any other options.
    if (options.newGame && anyOtherThanNewGame)
        result.error = "--new-game takes no option but --name";
    else if (options.newGameName && !options.newGame)
        result.error = "--name needs --new-game";
    else if (options.checkGccFormat && !options.check)
        result.error = "--format needs --check";
    else if (options.check && (options.headless || options.window || options.script || options.seed || options.play
            || options.launch || options.record || options.watch))
        result.error = "--check takes no option but --format, --game-dir and --data-dir";
    else if (options.script && !options.headless)
        result.error = "--script needs --headless";
    else if (options.monkey && !options.headless)
        result.error = "--monkey needs --headless";
    else if (options.monkey && options.script)
        result.error = "--monkey and --script exclude each other";
    else if (options.record && options.headless)
        result.error = "--record records the windowed game; a headless run already has its script";
    else if (options.watch && options.headless)
        result.error = "--watch needs the windowed game";
    else if (windowLook && (options.headless || options.check))
        result.error = "--renderer and --scale are for the windowed game";
    else if (options.window && options.headless)
        result.error = "--window and --headless exclude each other";
    else if (options.play && options.launch)
        result.error = "--play and --launch exclude each other";
    else if (options.launch && !options.headless)
        result.error = "--launch needs --headless (the windowed program begins with the launch windows anyway)";
    else if (options.launch && options.monkey)
        result.error = "--monkey and --launch exclude each other";
    // error stays empty only when every argument was read and no rule matched. Even when it is
    // set, the options read before the failure remain in result.
    return result;
}

} // namespace bc
