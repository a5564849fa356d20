#include "app/CommandLine.h"

#include <charconv>

namespace bc {
namespace {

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
    "usage: brindlecraft [--window] [--game-dir DIR] [--seed N]\n"
    "       brindlecraft --headless [--game-dir DIR] [--seed N] [--script FILE]\n"
    "       brindlecraft --headless --monkey N [--seed N] [--game-dir DIR]\n"
    "       brindlecraft --check [--game-dir DIR]\n"
    "Each also takes --data-dir DIR: the folder for the player's files (settings,\n"
    "saved game, paintings), in place of the game folder or, when the game folder\n"
    "cannot be written, of $XDG_DATA_HOME/brindlecraft/NAME.\n";

CommandLineResult ParseCommandLine(const std::vector<std::string>& args)
{
    CommandLineResult result;
    ProgramOptions& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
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
        } else if (arg == "--script") {
            const std::string* file = value();
            if (!file)
                return result;
            options.script = *file;
        } else if (arg == "--seed") {
            const std::string* text = value();
            if (!text)
                return result;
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
    if (options.check && (options.headless || options.window || options.script || options.seed))
        result.error = "--check takes no option but --game-dir and --data-dir";
    else if (options.script && !options.headless)
        result.error = "--script needs --headless";
    else if (options.monkey && !options.headless)
        result.error = "--monkey needs --headless";
    else if (options.monkey && options.script)
        result.error = "--monkey and --script exclude each other";
    else if (options.window && options.headless)
        result.error = "--window and --headless exclude each other";
    return result;
}

} // namespace bc
