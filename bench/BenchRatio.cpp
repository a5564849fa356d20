#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace bc::bench {
namespace {

// Passes everything to the console and keeps the time per iteration of each run.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(Timings& timings) : ConsoleReporter(OO_Tabular), m_timings(timings) { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            m_timings[run.benchmark_name()] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    Timings& m_timings;
};

bool Holds(double value, const std::string& op, double bound)
{
    if (op == "<=") return value <= bound;
    if (op == "<") return value < bound;
    if (op == ">=") return value >= bound;
    if (op == ">") return value > bound;
    return false;
}

} // namespace

double TimeRatio(const Timings& timings, const std::string& numerator, const std::string& denominator)
{
    auto top = timings.find(numerator);
    auto bottom = timings.find(denominator);
    if (top == timings.end() || bottom == timings.end() || bottom->second <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    return top->second / bottom->second;
}

int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Timings timings;
    CollectingReporter reporter(timings);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const RatioGoal& goal : goals) {
        double value = goal.value(timings);
        std::printf("ratio %s %.4g goal %s %g%s\n", goal.name.c_str(), value, goal.op.c_str(), goal.bound,
            std::isnan(value) || !Holds(value, goal.op, goal.bound) ? " (not met)" : "");
    }
    return 0;
}

} // namespace bc::bench
