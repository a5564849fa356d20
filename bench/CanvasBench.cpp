#include "BenchRatio.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasObject.h"
#include "canvas/FloodFiller.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

// Painting: the flood fill of a whole canvas and of a long winding area of
// thin stripes, against a copy of the canvas's bytes measured in the same run;
// recolouring a pen and one stroke of the pen, against the 50 ms frame.
namespace {

namespace fs = std::filesystem;
using namespace bc;
using platform::MakePixel;
using platform::Pixel;
using platform::Surface;

constexpr int kSide = 512;
constexpr double kFrameSeconds = 0.050;
constexpr Pixel kWhite = MakePixel(255, 255, 255);
constexpr Pixel kBlack = MakePixel(0, 0, 0);
constexpr Pixel kRed = MakePixel(230, 20, 30);

void BM_CanvasMemcpy(benchmark::State& state)
{
    std::vector<Pixel> from(kSide * kSide, 1), to(kSide * kSide, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasMemcpy);

// Fills the area around the centre again and again, in two colours by turns,
// so that every fill covers the same pixels.
void TimeFills(benchmark::State& state, Surface& canvas)
{
    FloodFiller filler;
    platform::LockedPixels pixels;
    canvas.Lock(pixels);
    bool red = true;
    std::int64_t filled = 0;
    for (auto _ : state) {
        filled = filler.Fill(pixels, kSide, kSide, kSide / 2, kSide / 2, red ? kRed : kWhite);
        red = !red;
        benchmark::ClobberMemory();
    }
    canvas.Unlock();
    state.counters["pixels"] = static_cast<double>(filled);
}

void BM_FloodFillFullCanvas(benchmark::State& state)
{
    Surface canvas(kSide, kSide);
    canvas.BltColorFill(canvas.Bounds(), kWhite);
    TimeFills(state, canvas);
}
BENCHMARK(BM_FloodFillFullCanvas);

// Black lines two pixels apart, each open at one end, the ends taking turns:
// the white between them is one area that winds from the top to the bottom.
void BM_FloodFillStripes(benchmark::State& state)
{
    Surface canvas(kSide, kSide);
    canvas.BltColorFill(canvas.Bounds(), kWhite);
    for (int y = 1, line = 0; y < kSide; y += 3, ++line) {
        const int gap = line % 2 ? 0 : kSide - 2;
        canvas.BltColorFill(platform::Rect { 0, y, kSide, y + 1 }, kBlack);
        canvas.BltColorFill(platform::Rect { gap, y, gap + 2, y + 1 }, kWhite);
    }
    TimeFills(state, canvas);
}
BENCHMARK(BM_FloodFillStripes);

// A round pen of 64 by 64 on the grey, recoloured as a colour is picked.
void BM_PenRecolour64(benchmark::State& state)
{
    Surface pen(64, 64);
    pen.BltColorFill(pen.Bounds(), kTransparentGrey);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30)
                pen.SetPixel(x, y, kBlack);
    const Surface shape = pen.Copy();
    bool red = true;
    for (auto _ : state) {
        platform::LockedPixels pixels;
        pen.Lock(pixels);
        RecolourShape(pixels, shape, red ? kRed : kWhite);
        pen.Unlock();
        red = !red;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PenRecolour64);

fs::path g_root;
std::shared_ptr<CanvasObject> g_canvas;

void WriteFile(const std::string& relative, const std::string& bytes)
{
    const fs::path path = g_root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A canvas of the game's size with a round 24 by 24 pen, loaded as the game loads them.
void SetUpCanvas()
{
    g_root = fs::temp_directory_path() / ("bc-canvasbench-" + std::to_string(::getpid()));
    fs::remove_all(g_root);
    Surface blank(kSide, kSide);
    blank.BltColorFill(blank.Bounds(), kWhite);
    WriteFile("Info/GlobalReferences/Canvas/globalcanvas.bmp", platform::EncodeBitmap24(blank));
    WriteFile("Info/GlobalReferences/Canvas/bench.bmp", platform::EncodeBitmap24(blank));
    Surface pen(24, 24);
    pen.BltColorFill(pen.Bounds(), kTransparentGrey);
    pen.BltColorFill(platform::Rect { 4, 4, 20, 20 }, kBlack);
    WriteFile("Info/GlobalReferences/Buttons/Pens/round.bmp", platform::EncodeBitmap24(pen));
    WriteFile("Info/GlobalReferences/Buttons/Pens/PenData.txt", "roundpen round.bmp pen\r\n");
    WriteFile("Info/bench/canvas.txt", "canvasobject\r\nbench\r\n0\r\n0\r\n0\r\n0\r\nnothing\r\nnothing\r\n\r\n");
    SetDataReportQuiet(true);
    platform::SetMessageBoxQuiet(true);
    SetGamePath(g_root);
    CreateGlobalRegistries();
    CreateUndoBuffers();
    LoadUndoBuffers();
    LoadPenTable();
    g_canvas = std::dynamic_pointer_cast<CanvasObject>(CreateGameObject(g_strGamePath + "\\Info\\bench\\canvas.txt", 0, nullptr));
}

void TearDownCanvas()
{
    g_canvas.reset();
    DropPenTables();
    DropGlobalRegistries();
    ClearGamePath();
    fs::remove_all(g_root);
}

// One stroke of the pen at the 32 by 32 brush, moving along the canvas.
void BM_DrawFill32(benchmark::State& state)
{
    if (!g_canvas) {
        state.SkipWithError("the canvas could not be loaded");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        g_canvas->DrawFill(static_cast<float>(step % 480), static_cast<float>((step / 480) % 480));
        step += 7;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawFill32);

} // namespace

int main(int argc, char** argv)
{
    SetUpCanvas();
    using bc::bench::RatioGoal;
    using bc::bench::Timings;
    auto fraction = [](const char* name) {
        return [name](const Timings& t) {
            auto found = t.find(name);
            return found == t.end() ? std::nan("") : found->second / kFrameSeconds;
        };
    };
    auto ratio = [](const char* numerator) {
        return [numerator](const Timings& t) { return bc::bench::TimeRatio(t, numerator, "BM_CanvasMemcpy"); };
    };
    const int status = bc::bench::RunWithRatios(argc, argv,
        {
            RatioGoal { "flood_fill_full_canvas_vs_memcpy", ratio("BM_FloodFillFullCanvas"), "<=", 15.0 },
            RatioGoal { "flood_fill_stripes_vs_memcpy", ratio("BM_FloodFillStripes"), "<=", 25.0 },
            RatioGoal { "pen_recolour_64x64_fraction_of_frame", fraction("BM_PenRecolour64"), "<=", 0.001 },
            RatioGoal { "drawfill_32x32_fraction_of_frame", fraction("BM_DrawFill32"), "<=", 0.001 },
        });
    TearDownCanvas();
    return status;
}
