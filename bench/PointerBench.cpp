#include "BenchFrames.h"
#include "BenchRatio.h"
#include "platform/windows/PointerDriver.h"

#include <benchmark/benchmark.h>

// A controller's pointer step against a frame: while the stick is held the
// pointer takes a step every 20 ms of game time, and a step must cost next to
// nothing beside the frames the game draws meanwhile. The frame here is the
// plain copy of one whole frame, cheaper than any composed frame.
namespace {

using namespace bc;

struct CountingSink final : platform::InputSink {
    void OnMouseDown(int, int) override { ++calls; }
    void OnMouseMove(int x, int y) override { calls += x + y; }
    void OnMouseUp(int, int) override { ++calls; }
    void OnEscape() override { }
    void OnFocusChanged(bool) override { }
    void OnCloseRequested() override { }
    long long calls = 0;
};

void BM_PadPointerStep(benchmark::State& state)
{
    CountingSink sink;
    platform::PointerDriver pointer(sink, 800, 600);
    int direction = 1;
    pointer.PadAxisMoved(platform::PadAxis::LeftX, 30000);
    pointer.PadAxisMoved(platform::PadAxis::LeftY, 12000);
    std::uint64_t now = 0;
    for (auto _ : state) {
        now += platform::PointerDriver::kStepMs;
        pointer.Step(now);
        // Back and forth across the picture, so that every step moves the pointer.
        const int x = pointer.Position().x;
        if ((direction > 0 && x >= 799) || (direction < 0 && x <= 0)) {
            direction = -direction;
            pointer.PadAxisMoved(platform::PadAxis::LeftX, 30000 * direction);
        }
        benchmark::DoNotOptimize(sink.calls);
    }
}
BENCHMARK(BM_PadPointerStep);

void BM_FrameCopy(benchmark::State& state)
{
    bench::CopyFrames(state);
}
BENCHMARK(BM_FrameCopy);

} // namespace

int main(int argc, char** argv)
{
    return bc::bench::RunWithRatios(argc, argv,
        { { "pad_pointer_step_fraction_of_frame",
            [](const bc::bench::Timings& timings) {
                return bc::bench::TimeRatio(timings, "BM_PadPointerStep", "BM_FrameCopy");
            },
            "<=", 0.001 } });
}
