#include "BenchGame.h"
#include "BenchRatio.h"
#include "app/Inspector.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/GameWindow.h"
#include "render/Display.h"
#include "render/OverlayCanvas.h"

#include <benchmark/benchmark.h>


// The inspector's overlay against the frame it is drawn over: a screen of 200
// colour-keyed objects composed by the game logic layer and copied into the
// window's picture. The window paints the overlay's shapes over that copy:
// the overlay's cost is what the copy with the overlay takes beyond the bare
// copy, and the frame is the redraw and the bare copy together. The overlay
// is recorded anew for every frame, as the display does: every object's
// outline and the panel naming the object under the pointer.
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

// The window's copy of a whole frame, with the inspector on or off.
void CopyToWindow(benchmark::State& state, bool inspect)
{
    BusyGame game(state);
    if (!game.layer)
        return;
    game.layer->draw();
    if (inspect && Inspector::Describe(*game.layer, kPointerX, kPointerY).empty())
        state.SkipWithError("no object under the pointer");
    platform::Surface& back = BackBuffer();
    platform::Surface window(back.Width(), back.Height());
    platform::LockedPixels from, to;
    back.Lock(from);
    window.Lock(to);
    OverlayCanvas shown(back.Width(), back.Height());
    OverlayCanvas next(back.Width(), back.Height());
    const platform::PictureDecoration decorate = [&shown](const platform::LockedPixels& target, int left, int top) {
        shown.Paint(target, left, top);
    };
    const platform::Rect whole { 0, 0, from.width, from.height };
    for (auto _ : state) {
        if (inspect) {
            next.Clear();
            Inspector::Draw(next, *game.layer, kPointerX, kPointerY);
            if (!next.SameAs(shown))
                std::swap(shown, next);
        }
        platform::CopyDecorated(reinterpret_cast<const std::uint8_t*>(from.pixels), from.pitch, whole, to,
            inspect ? decorate : platform::PictureDecoration {});
        benchmark::ClobberMemory();
    }
    window.Unlock();
    back.Unlock();
}

void BM_WindowCopy(benchmark::State& state)
{
    CopyToWindow(state, false);
}
BENCHMARK(BM_WindowCopy);

void BM_WindowCopyWithInspector200Objects(benchmark::State& state)
{
    CopyToWindow(state, true);
}
BENCHMARK(BM_WindowCopyWithInspector200Objects);

} // namespace

int main(int argc, char** argv)
{
    using bc::bench::TimeRatio;
    using bc::bench::Timings;
    return bc::bench::RunWithRatios(argc, argv,
        {
            // A frame as the window shows it: the game's redraw of the picture
            // and the window's copy of it, which the overlay is painted over.
            { "inspector_overlay_fraction_of_frame",
                [](const Timings& t) {
                    const double frame = TimeRatio(t, "BM_Frame200Objects", "BM_WindowCopy") + 1.0;
                    const double overlay = TimeRatio(t, "BM_WindowCopyWithInspector200Objects", "BM_WindowCopy") - 1.0;
                    return overlay / frame;
                },
                "<=", 0.2 },
        });
}
