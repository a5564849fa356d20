#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads the reference pages of docs/ the way their tests need them: the
// fenced blocks with their info strings, and the tables.
namespace bc::test {

struct FencedBlock {
    int line = 0;         // the line of the opening fence, from 1
    std::string info;     // the info string's first word ("game-file", "check", "" for none)
    std::string argument; // the rest of the info string (a path, a screen name)
    std::vector<std::string> lines;
};

struct MarkdownTable {
    int line = 0;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

struct MarkdownPage {
    std::string name; // the file's name, "scripts.md"
    std::string text;
    std::vector<FencedBlock> blocks;
    std::vector<MarkdownTable> tables;
};

MarkdownPage ReadMarkdownPage(const std::filesystem::path& file);
// Every .md file of the folder, sorted by name.
std::vector<MarkdownPage> ReadMarkdownPages(const std::filesystem::path& folder);

// The texts of the code spans (`...`) of a table cell.
std::vector<std::string> CodeSpans(const std::string& cell);

// docs/ of the sources.
std::filesystem::path DocsFolder();

} // namespace bc::test
