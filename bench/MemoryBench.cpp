// How much memory the game needs: the peak resident size, as the kernel counts
// it, of the program walking through every screen of the demo headless (each
// screen in the order of the screen list, the arcade games started and played
// a few seconds), in a child process started afresh for every run.
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A data path of the game ("\Info\screens.txt") in the folder.
fs::path InFolder(const fs::path& folder, std::string dataPath)
{
    std::replace(dataPath.begin(), dataPath.end(), '\\', '/');
    while (!dataPath.empty() && dataPath.front() == '/')
        dataPath.erase(0, 1);
    return folder / dataPath;
}

std::vector<std::string> Lines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The script: every screen of the screen list but the overlays (the tool bar
// and the cursors, shown all along), a while on each; the arcade games are
// started with their Start button and played with the pointer.
std::string WalkScript(const fs::path& folder)
{
    std::string script = "wait 2000\n";
    for (const std::string& screenFile : Lines(InFolder(folder, "\\Info\\screens.txt"))) {
        if (screenFile.empty())
            continue;
        std::vector<std::string> object = Lines(InFolder(folder, screenFile));
        if (object.size() < 2 || object[0] == "overlay")
            continue;
        script += "send cs_" + object[1] + "\nwait 1500\n";
        if (object[0] != "subgame")
            continue;
        script += "click 716 32\n";
        for (int x = 100; x <= 700; x += 60)
            script += "move " + std::to_string(x) + " 480\nwait 150\nclick " + std::to_string(x) + " 480\nwait 150\n";
    }
    return script + "quit\n";
}

// Runs the walk once; the child's peak resident size in bytes, or a negative
// number when it could not be run or did not end in order.
double PeakResidentBytes(const fs::path& folder, const fs::path& script)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> arguments { BC_GAME_BINARY, "--headless", "--game-dir", folder.string(), "--script",
        script.string() };
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    struct rusage use {};
    if (::wait4(child, &status, 0, &use) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return static_cast<double>(use.ru_maxrss) * 1024.0; // ru_maxrss counts kilobytes
}

double g_peakBytes = -1;

void BM_HeadlessWalk(benchmark::State& state)
{
    // A copy of the built game folder, so that the saved game stays out of the build.
    const fs::path folder = fs::temp_directory_path() / ("bc-memory-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(BC_GAME_DIR, folder, fs::copy_options::recursive);
    fs::remove(folder / "brindlecraft");
    // With the times of the files it copies, as an installed game has them:
    // files changed a moment ago are not shared (their times could hide a write).
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(BC_GAME_DIR))
        if (file.is_regular_file())
            if (const fs::path copy = folder / fs::relative(file.path(), BC_GAME_DIR); fs::exists(copy))
                fs::last_write_time(copy, file.last_write_time());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const fs::path script = folder / "walk.txt";
    std::ofstream(script) << WalkScript(folder);
    for (auto _ : state) {
        const double peak = PeakResidentBytes(folder, script);
        if (peak < 0) {
            state.SkipWithError("the headless walk did not run to its end");
            break;
        }
        g_peakBytes = std::max(g_peakBytes, peak);
        state.counters["peak_rss_mb"] = peak / (1024.0 * 1024.0);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_HeadlessWalk)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return bc::bench::RunWithRatios(argc, argv,
        {
            { "headless_walk_peak_rss_mb",
                [](const bc::bench::Timings&) { return g_peakBytes < 0 ? NAN : g_peakBytes / (1024.0 * 1024.0); },
                "<=", 48.0 },
        });
}
