/*
 * Reads the three text files a play area uses: a six-line cell file, a cell list of data paths one
 * per line, and a formation file of x y pairs closed by '*'. Each reader returns nothing when its
 * file cannot be opened, and otherwise returns what it could parse. It reports each problem with
 * its line only when report is Yes. Bad values are skipped or defaulted rather than failing the
 * read.
 */
#include "arcade/PlayAreaFiles.h"

#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/Numbers.h"
#include "shell/PathMacros.h"
#include "shell/Strings.h"

namespace bc {
namespace {

constexpr int kCellFileLines = 6;

// Opens a file of the game folder; a missing file is reported by the opener
// (with its message box) only when problems are reported at all.
std::unique_ptr<TextStream> Open(const std::string& path, ReportProblems report)
{
    // With reporting off, a missing file is checked first, so the opener never shows its message
    // box.
    if (report == ReportProblems::No && !FileExists(path))
        return nullptr;
    return OpenGameFile(path, FileMode::Read, false);
}

struct Piece {
    std::string text;
    int line = 0;
};

} // namespace

std::optional<CellFile> ReadCellFile(const std::string& path, ReportProblems report)
{
    auto file = Open(path, report);
    if (!file)
        return std::nullopt;
    CellFile cells;
    std::string lines[kCellFileLines];
    int count = 0;
    // Reading stops at six lines or at the end; lines past the sixth are ignored, and missing ones
    // stay empty strings.
    for (; count < kCellFileLines && !file->AtEnd(); ++count)
        lines[count] = Trim(file->ReadLine());
    if (count < kCellFileLines && report == ReportProblems::Yes)
        ReportDataProblem(path, count + 1,
            "cell file has " + std::to_string(count) + " lines, 6 expected (text, number, flag, cell list, two more)");
    cells.text = lines[0];
    if (count >= 2) {
        if (std::optional<std::int16_t> number = ParseInt16(lines[1]))
            cells.number = *number;
        else if (report == ReportProblems::Yes)
            ReportDataProblem(path, 2, "number expected, found '" + lines[1] + "'; 0 used");
    }
    cells.flag = lines[2] == "1";
    cells.cellList = lines[3];
    return cells;
}

std::optional<std::vector<CellListEntry>> ReadCellList(const std::string& path, const std::string& directory,
    ReportProblems report)
{
    auto file = Open(path, report);
    if (!file)
        return std::nullopt;
    std::vector<CellListEntry> entries;
    while (!file->AtEnd()) {
        const std::string line = Trim(file->ReadLine());
        const int number = file->LineNumber();
        if (line.empty() && report == ReportProblems::Yes)
            ReportDataProblem(path, number, "empty line: a cell data path expected; those cells load no data file");
        // An empty line still adds an entry, with no path, so there is one entry per line, each
        // with its line number for later reports.
        entries.push_back({ line.empty() ? std::string() : ExpandDirectoryMacros(directory, line), number });
    }
    return entries;
}

std::optional<std::vector<Formation>> ReadFormationFile(const std::string& path, ReportProblems report)
{
    auto file = Open(path, report);
    if (!file)
        return std::nullopt;
    auto problem = [&](int line, const std::string& message) {
        if (report == ReportProblems::Yes)
            ReportDataProblem(path, line, message);
    };

    std::vector<Piece> pieces;
    int lastLine = 0;
    bool brokenLineReported = false;
    while (!file->AtEnd()) {
        const std::string line = file->ReadLine();
        const int number = file->LineNumber();
        const std::vector<std::string> words = SplitNonEmpty(line, " ");
        if (words.empty())
            continue;
        // The pieces run on over a line break as if it were a space; the
        // format has no line breaks, so an author is told once.
        if (lastLine != 0 && !brokenLineReported) {
            problem(number, "the formation file is one line; this line break is read as a space");
            brokenLineReported = true;
        }
        lastLine = number;
        for (const std::string& word : words)
            pieces.push_back({ word, number });
    }

    std::vector<Formation> formations;
    Formation current;
    int currentLine = 0;
    for (std::size_t i = 0; i < pieces.size();) {
        const Piece& piece = pieces[i];
        // A '*' closes the current formation, even an empty one, so "* *" gives two empty
        // formations.
        if (piece.text == "*") {
            formations.push_back(std::move(current));
            current.clear();
            ++i;
            continue;
        }
        // An x followed by '*' or by nothing has no partner; only the x is skipped, so the '*'
        // still closes its formation.
        if (i + 1 >= pieces.size() || pieces[i + 1].text == "*") {
            problem(piece.line, "x '" + piece.text + "' has no y (an odd number of coordinates); skipped");
            ++i;
            continue;
        }
        const Piece& yPiece = pieces[i + 1];
        const std::optional<std::int16_t> x = ParseInt16(piece.text);
        const std::optional<std::int16_t> y = ParseInt16(yPiece.text);
        if (x && y) {
            if (current.empty())
                currentLine = piece.line;
            current.push_back({ *x, *y });
        } else {
            // When both numbers fail, the x is the one reported; either way the pair is dropped
            // and reading moves on by two pieces.
            const Piece& bad = x ? yPiece : piece;
            problem(bad.line, "number from -32768 to 32767 expected, found '" + bad.text + "'; point skipped");
        }
        i += 2;
    }
    // Points after the last '*' are dropped; the report points at the line of the first of them.
    if (!current.empty())
        problem(currentLine, std::to_string(current.size())
                + (current.size() == 1 ? " point after the last '*' belongs" : " points after the last '*' belong")
                + " to no formation");
    if (formations.empty())
        problem(lastLine, "no formation closed with '*'; the shooter has no enemies to place");
    return formations;
}

} // namespace bc
