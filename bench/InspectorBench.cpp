#include "BenchGame.h"
#include "BenchRatio.h"
#include "platform/Surface.h"
#include "render/Display.h"
#include "render/Inspector.h"
#include "render/OverlayCanvas.h"

#include <benchmark/benchmark.h>

// The inspector's overlay against the frame it is drawn over: a screen of 200
// colour-keyed objects composed by the game logic layer, then over it every
// object's outline and the panel naming the object under the pointer, taken
// away again as the display does once the frame is shown.
namespace {

using namespace bc;

const bench::BusyScreen kScreen { .objects = 200, .side = 40, .columns = 20, .stepX = 40, .stepY = 55 };
// On an object of the grid, so the panel is drawn.
constexpr int kPointerX = 420;
constexpr int kPointerY = 260;

struct BusyGame {
    bench::BenchGameFolder folder;
    std::shared_ptr<GameLogicLayer> layer;

    explicit BusyGame(benchmark::State& state)
    {
        if (!folder.Usable()) {
            state.SkipWithError("no temporary game folder");
            return;
        }
        bench::WriteBusyGame(folder, kScreen);
        layer = bench::StartBusyGame(kScreen);
        if (!layer)
            state.SkipWithError("the busy screen did not load");
    }
    ~BusyGame() { bench::StopBusyGame(layer); }
};

void BM_Frame200Objects(benchmark::State& state)
{
    BusyGame game(state);
    if (!game.layer)
        return;
    for (auto _ : state) {
        game.layer->RedrawNextFrame();
        game.layer->draw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame200Objects);

void BM_InspectorOverlay200Objects(benchmark::State& state)
{
    BusyGame game(state);
    if (!game.layer)
        return;
    game.layer->draw();
    platform::Surface& back = BackBuffer();
    if (Inspector::Describe(*game.layer, kPointerX, kPointerY).empty())
        state.SkipWithError("no object under the pointer");
    OverlayCanvas::Memory memory;
    for (auto _ : state) {
        // What the display does for the window: the overlay drawn over the
        // frame, and the frame's own pixels put back once it is shown.
        platform::LockedPixels locked;
        back.Lock(locked);
        {
            OverlayCanvas canvas(locked, memory);
            Inspector::Draw(canvas, *game.layer, kPointerX, kPointerY);
            benchmark::ClobberMemory();
        }
        back.Unlock();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InspectorOverlay200Objects);

} // namespace

int main(int argc, char** argv)
{
    using bc::bench::TimeRatio;
    using bc::bench::Timings;
    return bc::bench::RunWithRatios(argc, argv,
        {
            { "inspector_overlay_fraction_of_frame",
                [](const Timings& t) { return TimeRatio(t, "BM_InspectorOverlay200Objects", "BM_Frame200Objects"); },
                "<=", 0.2 },
        });
}
