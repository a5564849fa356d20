#include "BenchGame.h"
#include "BenchRatio.h"
#include "platform/Surface.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// One whole frame of a busy screen: an 800x600 background, 50 colour-keyed
// 64x64 objects, the cursor on top, composed by the game logic layer.
namespace {

using namespace bc;
using platform::Pixel;

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kObjects = 50;
constexpr int kObjectSide = 64;

void BM_Memcpy(benchmark::State& state)
{
    std::vector<Pixel> from(kFrameWidth * kFrameHeight, 1), to(kFrameWidth * kFrameHeight, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memcpy);

void BM_DrawFullScreen(benchmark::State& state)
{
    bench::BenchGameFolder folder;
    if (!folder.Usable()) {
        state.SkipWithError("no temporary game folder");
        return;
    }
    const bench::BusyScreen screen { .objects = kObjects, .side = kObjectSide };
    bench::WriteBusyGame(folder, screen);
    std::shared_ptr<GameLogicLayer> layer = bench::StartBusyGame(screen);
    if (!layer) {
        state.SkipWithError("the busy screen did not load");
        return;
    }
    for (auto _ : state) {
        layer->RedrawNextFrame(); // a frame of a changing scene, not one that repeats the last
        layer->draw();
        benchmark::ClobberMemory();
    }
    bench::StopBusyGame(layer);
}
BENCHMARK(BM_DrawFullScreen);

} // namespace

int main(int argc, char** argv)
{
    using bc::bench::TimeRatio;
    using bc::bench::Timings;
    return bc::bench::RunWithRatios(argc, argv,
        {
            { "draw_full_screen_vs_memcpy",
                [](const Timings& t) { return TimeRatio(t, "BM_DrawFullScreen", "BM_Memcpy"); }, "<=", 6.0 },
        });
}
