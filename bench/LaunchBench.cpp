// How soon the launch prompt shows: from the start of the program's process
// to the first picture of its launch prompt, against a bare SDL window's first
// picture from the start of its own process, on the same display. Both are
// child processes started afresh in every iteration and killed once they have
// shown their picture. Without an X display both use SDL's dummy video driver.
#include "BenchRatio.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kBareWindowArgument = "--bare-window";
constexpr const char* kBareWindowMark = "first frame";
constexpr const char* kPromptMark = "[launch] first frame of TollyvanePrompt";

// The reference: a window, one picture in it, then waiting to be killed.
int RunBareWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 411, 556, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 128, 255, 128));
    SDL_UpdateWindowSurface(window);
    std::fprintf(stderr, "%s\n", kBareWindowMark);
    std::fflush(stderr);
    SDL_Event event;
    while (SDL_WaitEvent(&event)) { }
    return 0;
}

std::vector<std::string> Environment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    variables.emplace_back("SDL_AUDIODRIVER=dummy");
    variables.emplace_back("BC_TRACE_FIRST_FRAME=1");
    if (!std::getenv("DISPLAY"))
        variables.emplace_back("SDL_VIDEODRIVER=dummy");
    return variables;
}

// Starts the program and returns the seconds until it writes the mark on its
// standard error; the program is then killed. A negative time when it ends
// first or cannot be started.
double SecondsToMark(std::vector<std::string> arguments, const std::string& mark)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment = Environment();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buffer[512];
        ssize_t got = 0;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
            seen.append(buffer, static_cast<std::size_t>(got));
            if (seen.find(mark) != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ::close(pipeEnds[0]);
    return seconds;
}

std::string g_self;

void TimeLaunch(benchmark::State& state, const std::vector<std::string>& arguments, const std::string& mark)
{
    for (auto _ : state) {
        const double seconds = SecondsToMark(arguments, mark);
        if (seconds < 0) {
            state.SkipWithError("the program did not show its first picture");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_BareWindowFirstFrame(benchmark::State& state)
{
    TimeLaunch(state, { g_self, kBareWindowArgument }, kBareWindowMark);
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_LaunchPromptFirstFrame(benchmark::State& state)
{
    // A copy of the built game folder, so that the settings the launch
    // writes stay out of the build.
    const fs::path folder = fs::temp_directory_path() / ("bc-launch-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(BC_GAME_DIR, folder, fs::copy_options::recursive);
    fs::remove(folder / "brindlecraft");
    TimeLaunch(state, { BC_GAME_BINARY, "--window", "--game-dir", folder.string() }, kPromptMark);
    fs::remove_all(folder);
}
BENCHMARK(BM_LaunchPromptFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == kBareWindowArgument)
        return RunBareWindow();
    g_self = fs::canonical("/proc/self/exe").string();
    using bc::bench::TimeRatio;
    using bc::bench::Timings;
    return bc::bench::RunWithRatios(argc, argv,
        {
            { "launch_prompt_vs_bare_window",
                [](const Timings& t) { return TimeRatio(t, "BM_LaunchPromptFirstFrame/iterations:12/manual_time",
                                           "BM_BareWindowFirstFrame/iterations:12/manual_time"); },
                "<=", 2.0 },
        });
}
