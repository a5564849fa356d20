/*
 * Parses Markdown reference pages line by line into fenced blocks and tables, keeping each one's
 * starting line number. ReadMarkdownPages applies this to every .md file of a folder in sorted
 * order. CodeSpans then pulls the backticked texts out of a table cell.
 */
#include "support/MarkdownPages.h"

#include "shell/Strings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bc::test {
namespace {

// For "| a | `x|y` |" the outer pipes are stripped and the split gives "a" and "`x|y`": a pipe
// inside backticks stays in the cell, and so do the backticks.
std::vector<std::string> TableCells(const std::string& line)
{
    std::string row = Trim(line);
    if (row.starts_with('|'))
        row.erase(0, 1);
    if (row.ends_with('|'))
        row.pop_back();
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    for (char c : row) {
        if (c == '`')
            inCode = !inCode;
        if (c == '|' && !inCode) {
            cells.push_back(Trim(cell));
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells.push_back(Trim(cell));
    return cells;
}

bool IsSeparatorRow(const std::vector<std::string>& cells)
{
    // A row counts as a separator only if every cell is non-empty and holds nothing but dashes,
    // colons and spaces, as "---" or ":--:".
    return std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return !cell.empty() && cell.find_first_not_of("-: ") == std::string::npos;
    });
}

} // namespace

MarkdownPage ReadMarkdownPage(const std::filesystem::path& file)
{
    MarkdownPage page;
    page.name = file.filename().string();
    // Read in binary and split on newlines, with a trailing CR removed from each line, so CRLF
    // pages parse like LF pages.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    page.text = whole.str();

    std::istringstream lines(page.text);
    std::string line;
    int number = 0;
    FencedBlock* block = nullptr;
    MarkdownTable* table = nullptr;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Inside a fence, only a line that trims to exactly three backticks closes it; an unclosed
        // fence takes the rest of the file.
        if (block) {
            if (Trim(line) == "```")
                block = nullptr;
            else
                block->lines.push_back(line);
            continue;
        }
        // An opening fence must begin at column 0. For "```game-file \Info\a.txt", info is the
        // first word and argument is the trimmed rest, which is empty when there is no space.
        if (line.starts_with("```")) {
            // block and table point into page's vectors. Each pointer is held only while nothing
            // is added to that vector, so it stays valid.
            table = nullptr;
            FencedBlock& opened = page.blocks.emplace_back();
            opened.line = number;
            const std::string info = Trim(line.substr(3));
            opened.info = SF_splitLeft(info, " ");
            opened.argument = info.find(' ') == std::string::npos ? std::string() : Trim(SF_splitRight(info, " "));
            block = &opened;
            continue;
        }
        if (Trim(line).starts_with('|')) {
            std::vector<std::string> cells = TableCells(line);
            // The first pipe row of a run becomes the header and separator rows are dropped. Any
            // other line or a fence ends the table.
            if (!table) {
                table = &page.tables.emplace_back();
                table->line = number;
                table->header = std::move(cells);
            } else if (!IsSeparatorRow(cells)) {
                table->rows.push_back(std::move(cells));
            }
            continue;
        }
        table = nullptr;
    }
    return page;
}

std::vector<MarkdownPage> ReadMarkdownPages(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".md")
            files.push_back(entry.path());
    // directory_iterator order is unspecified, so sorting gives a stable page order.
    std::sort(files.begin(), files.end());
    std::vector<MarkdownPage> pages;
    for (const std::filesystem::path& file : files)
        pages.push_back(ReadMarkdownPage(file));
    return pages;
}

std::vector<std::string> CodeSpans(const std::string& cell)
{
    std::vector<std::string> spans;
    std::size_t at = 0;
    for (;;) {
        // Backticks are paired left to right, and an unmatched last one is ignored: "`a` and `b`"
        // gives "a" and "b", and "``" gives an empty span.
        const std::size_t open = cell.find('`', at);
        if (open == std::string::npos)
            break;
        const std::size_t close = cell.find('`', open + 1);
        if (close == std::string::npos)
            break;
        spans.push_back(cell.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return spans;
}

std::filesystem::path DocsFolder()
{
    // BC_SOURCE_DIR is set by the build, so the folder does not depend on the working directory.
    return std::filesystem::path(BC_SOURCE_DIR) / "docs";
}

} // namespace bc::test
