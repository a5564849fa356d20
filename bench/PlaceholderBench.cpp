/*
 * Times SplitNonEmpty on one underscore-joined message name, and hands the runner an empty list of
 * ratio goals.
 */
#include "BenchRatio.h"
#include "shell/Strings.h"

#include <benchmark/benchmark.h>

static void BM_SplitNonEmpty(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bc::SplitNonEmpty("toobj_doctor_runstate_startover", "_"));
}
BENCHMARK(BM_SplitNonEmpty);

int main(int argc, char** argv)
{
    return bc::bench::RunWithRatios(argc, argv, {});
}
