#include "BenchFrames.h"
#include "BenchGame.h"
#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <memory>

// One whole frame of a busy screen: an 800x600 background, 50 colour-keyed
// 64x64 objects, the cursor on top, composed by the game logic layer.
namespace {

using namespace bc;

void BM_Memcpy(benchmark::State& state)
{
    bc::bench::CopyFrames(state);
}
BENCHMARK(BM_Memcpy);

void BM_DrawFullScreen(benchmark::State& state)
{
    bench::BenchGameFolder folder;
    if (!folder.Usable()) {
        state.SkipWithError("no temporary game folder");
        return;
    }
    const bench::BusyScreen screen {};
    bench::WriteBusyGame(folder, screen);
    std::shared_ptr<GameLogicLayer> layer = bench::StartBusyGame(screen);
    if (!layer) {
        state.SkipWithError("the busy screen did not load");
        return;
    }
    bench::DrawFrames(state, layer);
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
