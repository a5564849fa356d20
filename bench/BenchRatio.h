#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bc::bench {

// Real time per iteration, in seconds, of every benchmark, by its name: the
// fastest of its repetitions.
using Timings = std::map<std::string, double>;

// One goal: a value computed from the timings of the same run, compared with a bound.
struct RatioGoal {
    std::string name;
    std::function<double(const Timings&)> value;
    std::string op; // "<=", "<", ">=" or ">"
    double bound;
};

// The ratio of two benchmarks' times; NaN when either did not run.
double TimeRatio(const Timings& timings, const std::string& numerator, const std::string& denominator);

// Runs the registered benchmarks, each five times in a random order unless the
// command line says otherwise, prints the fastest run of each, then one line
// per goal: `ratio NAME VALUE goal OP BOUND`. Returns the process status.
int RunWithRatios(int argc, char** argv, const std::vector<RatioGoal>& goals);

} // namespace bc::bench
