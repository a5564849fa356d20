#include "BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace bc::bench {
namespace {

// Repetitions of every benchmark, run in a random order so that a burst of
// other work on the machine falls on some runs of each, not on every run of
// one. The fastest run of each stands for it: other work only ever adds time.
constexpr int kDefaultRepetitions = 5;

// Keeps the fastest run of each benchmark, by real time per iteration, and
// prints those at the end.
class FastestRunReporter : public benchmark::ConsoleReporter {
public:
    explicit FastestRunReporter(Timings& timings) : ConsoleReporter(OO_Tabular), m_timings(timings) { }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            auto known = m_timings.find(name);
            if (known != m_timings.end() && known->second <= seconds)
                continue;
            m_timings[name] = seconds;
            bool replaced = false;
            for (Run& fastest : m_fastest)
                if (fastest.run_name.str() == name) {
                    fastest = run;
                    replaced = true;
                }
            if (!replaced)
                m_fastest.push_back(run);
        }
        for (const Run& run : runs)
            if (run.error_occurred)
                ConsoleReporter::ReportRuns({ run });
    }

    void Finalize() override
    {
        for (Run& run : m_fastest) {
            // One line per benchmark, named without the repetition.
            run.repetitions = 1;
            ConsoleReporter::ReportRuns({ run });
        }
        ConsoleReporter::Finalize();
    }

private:
    Timings& m_timings;
    std::vector<Run> m_fastest;
};

bool Holds(double value, const std::string& op, double bound)
{
    if (op == "<=") return value <= bound;
    if (op == "<") return value < bound;
    if (op == ">=") return value >= bound;
    if (op == ">") return value > bound;
    return false;
}

bool Given(int argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            return true;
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
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(kDefaultRepetitions);
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (!Given(argc, argv, "--benchmark_repetitions"))
        args.push_back(repetitions.data());
    if (!Given(argc, argv, "--benchmark_enable_random_interleaving"))
        args.push_back(interleaving.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    Timings timings;
    FastestRunReporter reporter(timings);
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
