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

} // namespace bc
