/*
 * Writes a hall screen of 200 button objects into a temporary game folder, then times three
 * things: reading those files from disk, building and turning on the screen, and one animation
 * update of its 100 animated children. WriteScreen must run before the benchmarks. It fills
 * g_files, sets the game path, installs the virtual clock and timer service, and creates the
 * global registries that BuildScreen relies on. After RunWithRatios returns, main undoes these
 * settings in the reverse order and deletes the folder.
 */
#include "BenchRatio.h"
#include "platform/files/GameFolder.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "scene/GameObject.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameTimers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// Building a screen of 200 objects from their files, and one animation step of
// 100 running animations, against the 50 ms frame budget; reading the same
// files' bytes from the disk is measured in the same run as the reference.
// The screen is built again and again, as the hall of a game is entered again
// and again, from files as old as a game folder's.
namespace {

namespace fs = std::filesystem;
using namespace bc;

constexpr int kObjects = 200;
constexpr int kAnimated = 100;
constexpr double kFrameBudgetSeconds = 0.050;

fs::path g_root;
std::vector<std::string> g_files;
// Declared before g_timers, which takes it at construction. Globals in one file are built in
// declaration order, so swapping the two lines would hand the service an unbuilt clock.
platform::VirtualClock g_clock;
platform::TimerService g_timers { g_clock };

void WriteFile(const std::string& relative, const std::string& text)
{
    fs::path path = g_root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    // Every file is dated a day back, so the file cache does not skip it as freshly changed (see
    // the wait at the end of WriteScreen).
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24));
    // Each file is recorded as a game path with a leading backslash and the slashes left as
    // written, e.g. "\Info/Objects/o3/o.txt". BM_ReadScreenFiles reads exactly this list.
    std::string gamePath = "\\";
    gamePath += relative;
    g_files.push_back(gamePath);
}

std::string Crlf(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// A screen whose children file lists kObjects objects, each with a data,
// state, animation, frame and region file and a 64x64 picture.
void WriteScreen()
{
    g_root = fs::temp_directory_path() / ("bc-objectbench-" + std::to_string(::getpid()));
    fs::remove_all(g_root);
    // The picture is 128 wide so that frame "b", which starts at x = 64, still finds a 64x64 area
    // inside it.
    platform::Surface picture(128, 64);
    picture.BltColorFill(picture.Bounds(), platform::MakePixel(200, 200, 200));
    picture.BltColorFill(platform::RectOfSize(8, 8, 48, 48), platform::MakePixel(40, 120, 220));
    std::string children;
    for (int i = 0; i < kObjects; ++i) {
        const std::string number = std::to_string(i);
        std::string dir = "Info/Objects/o";
        dir.append(number).append("/");
        std::string name = "o";
        name.append(number);
        WriteFile(dir + "o.txt", Crlf({ "button", name, "0", "0", "64", "64",
                                          "<CurrentDirectory>\\data.txt", "nothing", "" }));
        WriteFile(dir + "data.txt", Crlf({ "<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\anim.txt", "nothing",
                                            "nothing", "-" }));
        WriteFile(dir + "states.txt", Crlf({ "default", "nothing", "spin", "nothing", "-", "-",
                                              "still", "nothing", "nothing", "nothing", "-", "-" }));
        WriteFile(dir + "anim.txt", Crlf({ "<CurrentDirectory>\\pic.bmp", "<CurrentDirectory>\\frames.txt",
                                            "spin", "100", "loop", "nothing", "a b", "statedone" }));
        // Frame "a" takes its placement from the object's index. Object 13, for example, gets 13 %
        // 12 * 64 = 64 and 13 / 12 * 32 = 32.
        WriteFile(dir + "frames.txt", Crlf({ "a", "<CurrentDirectory>\\regions.txt", std::to_string(i % 12 * 64), std::to_string(i / 12 * 32),
                                              "0", "0", "64", "64", "-",
                                              "b", "<CurrentDirectory>\\regions.txt", "stable", "stable", "64", "0", "64", "64", "-" }));
        WriteFile(dir + "regions.txt", Crlf({ "body", "0", "0", "63", "63" }));
        WriteFile(dir + "pic.bmp", platform::EncodeBitmap24(picture));
        children.append("\\Info\\Objects\\o").append(number).append("\\o.txt");
        // The first kAnimated children are listed bare. The rest carry " state_still", which puts
        // them in the state without an animation. BM_AnimationStep100 relies on exactly kAnimated
        // children having a timer.
        children.append(i < kAnimated ? "\r\n" : " state_still\r\n");
    }
    WriteFile("Info/Screens/s/s.txt", Crlf({ "hall", "bench", "0", "0", "800", "600", "nothing",
                                              "\\Info\\Screens\\s\\children.txt", "" }));
    WriteFile("Info/Screens/s/children.txt", children);
    // The game path, clock and timers must be set before CreateGlobalRegistries and before any
    // object is built.
    SetGamePath(g_root);
    platform::SetGameClock(&g_clock);
    platform::SetTimers(&g_timers);
    SetDataReportQuiet(true);
    CreateGlobalRegistries();
    // The file cache trusts no file changed in the last moments (a change in
    // the same tick of the file system's clock would go unseen).
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

GameObjectPtr BuildScreen()
{
    // Each call builds a fresh object tree from the files, through the file cache.
    return CreateGameObject(g_strGamePath + "\\Info\\Screens\\s\\s.txt", 0, nullptr);
}

void BM_ReadScreenFiles(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& file : g_files)
            benchmark::DoNotOptimize(platform::ReadGameFileFromDisk(file));
}
BENCHMARK(BM_ReadScreenFiles)->Unit(benchmark::kMillisecond);

void BM_BuildAndTurnOnScreen(benchmark::State& state)
{
    for (auto _ : state) {
        GameObjectPtr screen = BuildScreen();
        screen->TurnOn();
        benchmark::DoNotOptimize(screen.get());
        // Only building and TurnOn are timed. TurnOff and Release run with the timer paused, so
        // the teardown does not count towards the frame budget.
        state.PauseTiming();
        screen->TurnOff();
        screen->Release(false);
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndTurnOnScreen)->Unit(benchmark::kMillisecond);

void BM_AnimationStep100(benchmark::State& state)
{
    GameObjectPtr screen = BuildScreen();
    screen->TurnOn();
    std::vector<GameObjectPtr> animated;
    // A child with a nonzero TimerID is one whose animation started on TurnOn.
    for (const auto& child : screen->Children())
        if (child.item->TimerID() != 0)
            animated.push_back(child.item);
    if (animated.size() != static_cast<std::size_t>(kAnimated))
        state.SkipWithError("the animated objects did not start");
    for (auto _ : state)
        for (const GameObjectPtr& object : animated)
            object->UpdateAnimationState();
    screen->TurnOff();
    screen->Release(false);
}
BENCHMARK(BM_AnimationStep100);

} // namespace

int main(int argc, char** argv)
{
    WriteScreen();
    using bc::bench::RatioGoal;
    using bc::bench::Timings;
    auto fraction = [](const char* name) {
        return [name](const Timings& t) {
            auto found = t.find(name);
            // A benchmark that did not run, for example because of a filter, gives NaN rather than
            // a fraction. A 5 ms build gives 0.005 / 0.050 = 0.1.
            return found == t.end() ? std::nan("") : found->second / kFrameBudgetSeconds;
        };
    };
    // The status is kept rather than returned at once, so the registries, timers, clock and folder
    // are torn down first.
    int status = bc::bench::RunWithRatios(argc, argv,
        {
            RatioGoal { "screen_build_200_fraction_of_frame", fraction("BM_BuildAndTurnOnScreen"), "<", 0.20 },
            RatioGoal { "animation_step_100_fraction_of_frame", fraction("BM_AnimationStep100"), "<", 0.01 },
            RatioGoal { "screen_build_vs_reading_its_files",
                [](const Timings& t) { return bc::bench::TimeRatio(t, "BM_BuildAndTurnOnScreen", "BM_ReadScreenFiles"); },
                "<=", 1.5 },
        });
    DropGlobalRegistries();
    platform::SetTimers(nullptr);
    platform::SetGameClock(nullptr);
    ClearGamePath();
    fs::remove_all(g_root);
    return status;
}
