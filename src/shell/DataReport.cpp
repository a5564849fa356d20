#include "shell/DataReport.h"

#include "shell/GameFiles.h"
#include "shell/Strings.h"

#include <cstdio>

namespace bc {
namespace {

// The list keeps the first problems only, so that a game that runs for days
// does not grow it without bound; every problem is still printed.
constexpr std::size_t kMaxKept = 100000;

struct ReportState {
    std::vector<DataProblem> problems;
    bool quiet = false;
};

ReportState& State()
{
    static ReportState state;
    return state;
}

} // namespace

void ReportDataProblem(std::string_view file, int line, std::string_view message)
{
    // Files are named from the game folder on, as the data files name them.
    if (!g_strGamePath.empty() && StartsWithNoCase(file, g_strGamePath))
        file.remove_prefix(g_strGamePath.size());
    ReportState& state = State();
    DataProblem problem { std::string(file), line, std::string(message) };
    if (state.problems.size() < kMaxKept)
        state.problems.push_back(problem);
    if (state.quiet)
        return;
    if (line > 0)
        std::fprintf(stderr, "[data] %s:%d: %s\n", problem.file.c_str(), line, problem.message.c_str());
    else
        std::fprintf(stderr, "[data] %s: %s\n", problem.file.c_str(), problem.message.c_str());
}

const std::vector<DataProblem>& DataProblems()
{
    return State().problems;
}

void ClearDataProblems()
{
    State().problems.clear();
}

void SetDataReportQuiet(bool quiet)
{
    State().quiet = quiet;
}

} // namespace bc
