#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The files of the play areas: the cell file that a play area's data file
// names on its sixth line, the shooter's cell list and its formation file.
// Every reader reports bad data with file and line when asked to (a play area
// reads its files at every new game, and says what is wrong the first time).
namespace bc {

enum class ReportProblems { Yes, No };

// A play area's cell file, six lines: a text, a number, a flag ("1" is true),
// the cell list path and two lines that are read and not used.
struct CellFile {
    std::string text;
    std::int16_t number = 0;
    bool flag = false;
    // Line 4 as written; empty when the file ends before it.
    std::string cellList;
};

// Reads the cell file at the full path; nothing when it cannot be opened.
std::optional<CellFile> ReadCellFile(const std::string& path, ReportProblems report);

// One line of the shooter's cell list: a cell data path (the game folder not
// in front) and the line it came from.
struct CellListEntry {
    std::string dataPath;
    int line = 0;
};

// Reads the cell list at the full path; each line is expanded against the
// play area's directory (a data path with a trailing backslash). Nothing when
// the file cannot be opened.
std::optional<std::vector<CellListEntry>> ReadCellList(const std::string& path, const std::string& directory,
    ReportProblems report);

// A point of a shooter formation: an enemy's home position in pixels.
struct CoordObject {
    std::int16_t X = 0;
    std::int16_t Y = 0;
};
using Formation = std::vector<CoordObject>;

// The formation file is one line of pieces separated by spaces: an x and a y
// add a point to the current formation, "*" closes it. Points after the last
// "*" belong to no formation. A piece that is not a number, an x without its
// y, a line break between pieces and a file without a closed formation are
// reported; the pieces are skipped and the rest is read. Nothing when the
// file cannot be opened.
std::optional<std::vector<Formation>> ReadFormationFile(const std::string& path, ReportProblems report);

// The formation file of every shooter, from the game folder on.
inline constexpr const char* kFormationFile = "\\info\\shooterdata.txt";

} // namespace bc
