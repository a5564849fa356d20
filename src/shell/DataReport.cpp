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
    // The open scopes are the first `open` entries; the ones after them are
    // kept for their room, so that opening a scope seldom allocates.
    std::vector<Reference> references;
    std::size_t open = 0;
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
    ReportState& state = State();
    if (state.open == state.references.size())
        state.references.emplace_back();
    Reference& reference = state.references[state.open++];
    reference.path = std::move(referencedPath);
    reference.file.assign(file);
    reference.line = line;
}

DataReferenceScope::~DataReferenceScope()
{
    --State().open;
}

DataProblem CurrentDataReference()
{
    const ReportState& state = State();
    if (state.open == 0)
        return {};
    const Reference& innermost = state.references[state.open - 1];
    return { ReportedFileName(innermost.file), innermost.line, {} };
}

void ReportFileProblem(std::string_view path, std::string_view problem)
{
    const ReportState& state = State();
    const auto open = state.references.begin() + static_cast<std::ptrdiff_t>(state.open);
    for (auto it = std::make_reverse_iterator(open); it != state.references.rend(); ++it) {
        if (EqualsNoCase(it->path, path)) {
            ReportDataProblem(it->file, it->line, "file " + ReportedFileName(path) + " " + std::string(problem));
            return;
        }
    }
    ReportDataProblem(path, 0, problem);
}

} // namespace bc
