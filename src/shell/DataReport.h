#pragma once

#include <string>
#include <string_view>
#include <vector>

// The one place where readers report bad data: a line `[data] FILE:LINE: message`
// on standard error, and a list that the data checker and the tests read (the
// first 100000 problems).
namespace bc {

struct DataProblem {
    std::string file;
    int line = 0; // 0 when the problem is with the file as a whole
    std::string message;
};

// A file inside the game folder is named from the game folder on
// ("\Info\a.txt"). Line 0 leaves the line number out: `[data] FILE: message`.
void ReportDataProblem(std::string_view file, int line, std::string_view message);

const std::vector<DataProblem>& DataProblems();
void ClearDataProblems();
// Quiet: problems are still listed, but nothing goes to standard error.
void SetDataReportQuiet(bool quiet);

// The path as reports name it: from the game folder on when it lies inside it.
std::string ReportedFileName(std::string_view path);

// Says which line of which file names a file while that file is read, so that
// a problem with the file as a whole (missing, unreadable) is reported where
// the author wrote its name. Scopes nest; the innermost one for a path wins.
class DataReferenceScope {
public:
    // referencedPath: the path as it will be opened; file and line: where it is named.
    DataReferenceScope(std::string referencedPath, std::string_view file, int line);
    ~DataReferenceScope();
    DataReferenceScope(const DataReferenceScope&) = delete;
    DataReferenceScope& operator=(const DataReferenceScope&) = delete;
};

// Where whatever is being read now was named: the innermost scope, or an empty
// file when no scope is open.
DataProblem CurrentDataReference();

// A problem with a whole file, for example "not found": reported as
// `FILE:LINE: file PATH not found` at the line that names it, or as
// `PATH: not found` when no open scope names the path.
void ReportFileProblem(std::string_view path, std::string_view problem);

} // namespace bc
