/*
 * Picks one run of the program from the parsed command line and returns its exit status. A parse
 * error prints the usage text and exits with 2; help, version and a new game end before any game
 * folder is chosen. The chosen game folder then goes as a path to the data check, the monkey or
 * the headless harness, while only the windowed game needs SetGamePath to accept it first.
 */
#include "app/CommandLine.h"
#include "app/DataChecker.h"
#include "app/NewGame.h"
#include "app/WindowedGame.h"
#include "harness/HeadlessHarness.h"
#include "harness/Monkey.h"
#include "logic/KindTable.h"
#include "platform/files/ExecutablePath.h"
#include "platform/files/GameFolder.h"
#include "shell/GameFiles.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// The monkey takes precedence over a script: with a monkey event count given, no script is read. A
// missing seed becomes 0, and the monkey takes the harness's seed, so both runs start from the
// same seed.
int RunHeadless(const bc::ProgramOptions& options, const std::filesystem::path& gameDir)
{
    bc::HarnessOptions harnessOptions;
    harnessOptions.gameDir = gameDir;
    harnessOptions.seed = options.seed.value_or(0);
    harnessOptions.launch = options.launch;
    if (options.monkey) {
        bc::MonkeyOptions monkeyOptions;
        monkeyOptions.gameDir = gameDir;
        monkeyOptions.seed = harnessOptions.seed;
        monkeyOptions.events = *options.monkey;
        return bc::Monkey(monkeyOptions, std::cout, std::cerr).Run();
    }
    bc::HeadlessHarness harness(harnessOptions, std::cout, std::cerr);
    // Without a script file the harness reads its script from standard input, named "-" in its
    // messages.
    if (!options.script)
        return harness.RunStream(std::cin, "-");
    std::ifstream file(*options.script, std::ios::binary);
    if (!file) {
        std::cerr << "[harness] cannot read the script " << options.script->string() << '\n';
        return bc::kHarnessBadScript;
    }
    // The whole file is read into memory first; binary mode leaves its line endings as they are
    // for the script reader.
    std::ostringstream text;
    text << file.rdbuf();
    return harness.RunScript(text.str(), options.script->string());
}

} // namespace

int main(int argc, char** argv)
{
    bc::UseGameKinds();
    bc::CommandLineResult commandLine = bc::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!commandLine.error.empty()) {
        std::cerr << "brindlecraft: " << commandLine.error << '\n' << bc::kUsage;
        return 2;
    }
    const bc::ProgramOptions& options = commandLine.options;
    if (options.help) {
        std::cout << bc::HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << bc::VersionText();
        return 0;
    }
    if (options.newGame)
        return bc::RunNewGame(*options.newGame, options.newGameName, std::cout, std::cerr);

    // The game folder is the program's own folder (or the installed game) unless another is named.
    const std::filesystem::path gameDir
        = options.gameDir.value_or(bc::platform::DefaultGameFolder(bc::platform::ExecutableFolder()));
    if (options.dataDir)
        bc::platform::SetDataDirectory(*options.dataDir);
    if (options.check)
        return bc::RunDataCheck(gameDir, std::cout, std::cerr,
            options.checkGccFormat ? bc::CheckFormat::Gcc : bc::CheckFormat::Plain);
    if (options.headless)
        return RunHeadless(options, gameDir);
    if (!bc::SetGamePath(gameDir)) {
        std::cerr << "brindlecraft: cannot use the game folder " << gameDir.string() << '\n';
        return 1;
    }
    return bc::RunWindowedGame(options);
}
