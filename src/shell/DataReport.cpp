#include "shell/DataReport.h"

#include "shell/GameFiles.h"
#include "shell/Strings.h"

#include <cstdio>

namespace bc {
namespace {

struct Reference {
    std::string path;
    std::string file;
    int line = 0;
};

// The list keeps the first problems only, so that a game that runs for days
// does not grow it without bound; every problem is still printed.
constexpr std::size_t kMaxKept = 100000;

struct ReportState {
    std::vector<DataProblem> problems;
    std::vector<Reference> references;
    bool quiet = false;
};

ReportState& State()
{
    static ReportState state;
    return state;
}

} // namespace

std::string ReportedFileName(std::string_view path)
{
    // Files are named from the game folder on, as the data files name them.
    if (!g_strGamePath.empty() && StartsWithNoCase(path, g_strGamePath))
        path.remove_prefix(g_strGamePath.size());
    return std::string(path);
}

void ReportDataProblem(std::string_view file, int line, std::string_view message)
{
    ReportState& state = State();
    DataProblem problem { ReportedFileName(file), line, std::string(message) };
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

DataReferenceScope::DataReferenceScope(std::string referencedPath, std::string_view file, int line)
{
    State().references.push_back({ std::move(referencedPath), std::string(file), line });
}

DataReferenceScope::~DataReferenceScope()
{
    State().references.pop_back();
}

DataProblem CurrentDataReference()
{
    const std::vector<Reference>& references = State().references;
    if (references.empty())
        return {};
    return { ReportedFileName(references.back().file), references.back().line, {} };
}

void ReportFileProblem(std::string_view path, std::string_view problem)
{
    const std::vector<Reference>& references = State().references;
    for (auto it = references.rbegin(); it != references.rend(); ++it) {
        if (EqualsNoCase(it->path, path)) {
            ReportDataProblem(it->file, it->line, "file " + ReportedFileName(path) + " " + std::string(problem));
            return;
        }
    }
    ReportDataProblem(path, 0, problem);
}

} // namespace bc
