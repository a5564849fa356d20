/*
 * Writes a screen of 200 button objects into a fresh temporary game folder. Each object is a chain
 * of small files, from descriptor to data, states, animation, frames, regions and scripts, each
 * naming the next by game path. Three things are timed: a pointer move over the built screen,
 * parsing the 200 scripts alone, and building the whole screen from its files with the file cache
 * emptied. main writes the folder before any benchmark runs, checks the pointer move against a 50
 * ms frame and the parsing against the build, then clears the game path and deletes the folder.
 */
#include "BenchRatio.h"
#include "platform/files/FileCache.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "scene/GameObject.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "scene/ScriptState.h"
#include "shell/GameFiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A screen of 200 visible objects, each with a picture frame, a region file
// and a ten-line script, written into a temporary game folder.
namespace {

// Objects are laid out 20 to a row, 40 px apart across and 60 px apart down, so 200 of them cover
// 800 by 600.
constexpr int kObjects = 200;
// The pointer goal divides the move's time by this and requires less than 0.02 of it, about 1 ms.
constexpr double kFrameBudgetSeconds = 0.050;
const std::string kScreen = "\\Info\\bench\\screen.txt";

// Maps a game path onto a file under root, as in the puzzle benchmark. Each line ends with CRLF,
// and the file closes when out leaves scope.
void WriteLines(const std::filesystem::path& root, const std::string& dataPath, const std::vector<std::string>& lines)
{
    std::string relative = dataPath.substr(1);
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    const std::filesystem::path path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << "\r\n";
}

std::vector<std::string> ScriptOf(int index)
{
    // Only the message line differs between objects, carrying the object's index, so no two
    // scripts are identical.
    return {
        "begin",
        "if action = *handmouseclick",
        "mtp toobj_obj" + std::to_string(index) + "_changestate_highlight",
        "elseif action = panel*",
        "change highlight",
        "elseif action = *mouseovernot",
        "change default",
        "endif",
        "change <currentstate>",
        "end",
    };
}

// Writes the screen; returns the game folder.
std::filesystem::path WriteScreen()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bc-scenebench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder; any setup failure
    // aborts, since no benchmark can run without the folder.
    if (!::mkdtemp(pattern.data()))
        std::abort();
    const std::filesystem::path root = pattern;
    // Must precede SaveBitmapFile, which is handed a path built from g_strGamePath.
    if (!bc::SetGamePath(root))
        std::abort();

    std::filesystem::create_directories(root / "Info" / "bench");
    // 40 by 30 pixels, the same size as the frame each object's frames file declares.
    bc::platform::Surface picture(40, 30);
    picture.BltColorFill(picture.Bounds(), bc::platform::MakePixel(90, 140, 60));
    if (!bc::platform::SaveBitmapFile(bc::g_strGamePath + "\\Info\\bench\\object.bmp", picture))
        std::abort();

    std::vector<std::string> children;
    for (int i = 0; i < kObjects; ++i) {
        const std::string base = "\\Info\\bench\\obj" + std::to_string(i);
        WriteLines(root, base + "_states.txt",
            { "default", "nothing", "show", "react", "-", "-", "highlight", "nothing", "show", "react", "-", "-" });
        // Two named regions per object, panel and knob, each followed by four coordinates.
        WriteLines(root, base + "_regions.txt", { "panel", "0", "0", "20", "29", "knob", "25", "10", "39", "20" });
        WriteLines(root, base + "_frames.txt", { "f", base + "_regions.txt", "stable", "stable", "0", "0", "40", "30", "-" });
        WriteLines(root, base + "_animation.txt",
            { "\\Info\\bench\\object.bmp", base + "_frames.txt", "show", "100", "loop", "nothing", "f", "statedone" });
        WriteLines(root, base + "_script.txt", ScriptOf(i));
        WriteLines(root, base + "_scripts.txt", { "react", base + "_script.txt", "-" });
        WriteLines(root, base + "_data.txt",
            { base + "_states.txt", base + "_animation.txt", "nothing", base + "_scripts.txt", "-" });
        WriteLines(root, base + ".txt",
            { "button", "obj" + std::to_string(i), "0", "0", "0", "0", base + "_data.txt", "nothing", "" });
        // Each child line gives the object file plus its placement: object i sits at column i % 20
        // and row i / 20, so object 51 is at xpos 440, ypos 120.
        children.push_back(base + ".txt xpos_" + std::to_string((i % 20) * 40) + " ypos_" + std::to_string((i / 20) * 60));
    }
    WriteLines(root, "\\Info\\bench\\screen_children.txt", children);
    WriteLines(root, "\\Info\\bench\\screen_data.txt", { "nothing", "nothing", "nothing", "nothing", "-" });
    WriteLines(root, kScreen,
        { "hall", "screen", "0", "0", "0", "0", "\\Info\\bench\\screen_data.txt", "\\Info\\bench\\screen_children.txt", "" });
    return root;
}

bc::GameObjectPtr BuildScreen()
{
    return bc::CreateGameObject(bc::g_strGamePath + kScreen, 0, nullptr);
}

void BM_PointerMove200Objects(benchmark::State& state)
{
    bc::GameObjectPtr screen = BuildScreen();
    screen->TurnOn();
    // Over a panel, over a knob, between objects, off every object.
    const int points[][2] = { { 45, 5 }, { 475, 135 }, { 439, 45 }, { 799, 599 } };
    std::size_t next = 0;
    for (auto _ : state) {
        // Cycles through the four points, so successive moves alternate between hits and misses.
        const int* point = points[next++ % std::size(points)];
        screen->UpdateGameObject(point[0], point[1], "handmouseover");
    }
    screen->Release(false);
}
BENCHMARK(BM_PointerMove200Objects);

void BM_ParseScreenScripts(benchmark::State& state)
{
    std::vector<std::vector<std::string>> sources;
    for (int i = 0; i < kObjects; ++i) {
        const std::string path = bc::g_strGamePath + "\\Info\\bench\\obj" + std::to_string(i) + "_script.txt";
        // The sources are read once, outside timing; the lambda passes every word through
        // unchanged.
        sources.push_back(bc::ReadScriptSource(path, [](const std::string& word, const void*) { return word; }, nullptr));
    }
    for (auto _ : state) {
        for (const std::vector<std::string>& lines : sources) {
            // A fresh ScriptState for each script, so every parse starts from an empty state.
            bc::ScriptState script;
            benchmark::DoNotOptimize(script.Parse(lines));
        }
    }
}
BENCHMARK(BM_ParseScreenScripts);

// Every file read from the disk, as when the screen is first entered: the
// screen's files are written moments before, which the file cache would keep
// or not depending on how long the run has lasted.
void BM_BuildScreenFromFiles(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the cache is excluded from the timing, while both the build and the release are
        // measured.
        bc::platform::ForgetCachedFiles();
        state.ResumeTiming();
        bc::GameObjectPtr screen = BuildScreen();
        benchmark::DoNotOptimize(screen.get());
        screen->Release(false);
    }
}
BENCHMARK(BM_BuildScreenFromFiles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    using bc::bench::Timings;
    using bc::bench::TimeRatio;
    // Must run before RunWithRatios, since it sets the game path every benchmark builds from.
    const std::filesystem::path root = WriteScreen();
    const int status = bc::bench::RunWithRatios(argc, argv,
        {
            { "pointer_move_200_objects_fraction_of_frame",
                [](const Timings& t) {
                    auto found = t.find("BM_PointerMove200Objects");
                    // A filtered-out pointer benchmark gives NaN instead of a ratio.
                    return found == t.end() ? NAN : found->second / kFrameBudgetSeconds;
                },
                "<", 0.02 },
            { "script_parse_vs_screen_build",
                [](const Timings& t) { return TimeRatio(t, "BM_ParseScreenScripts", "BM_BuildScreenFromFiles"); }, "<",
                0.05 },
        });
    bc::ClearGamePath();
    // The error_code overload reports a failed removal instead of throwing, so main still returns
    // the benchmark status.
    std::error_code error;
    std::filesystem::remove_all(root, error);
    return status;
}
