#pragma once

#include "shell/DataReport.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace bc {

// Exit statuses of `brindlecraft --check`.
inline constexpr int kCheckClean = 0;
inline constexpr int kCheckFoundProblems = 1;

// Reads a game folder as the game does, without playing it: the registries,
// the screen list, every screen, and every file that these name through
// children, data, state, animation, frame, region, script and sound files;
// and what the windows before the game read: the role model, the button
// pictures and "\Info\TimeToLoad.txt".
// What the readers report is kept; then the loaded objects are checked for
// what no single reader can see (a state naming a sound, animation or script
// its object lacks; a screen change to a screen the list lacks).
//
// Runs on a virtual clock with no window and no sound device, turns nothing
// on and writes no file. Every problem is listed once, in the order found,
// with its file named from the game folder on. A folder that cannot be used
// is one problem.
std::vector<DataProblem> CheckGameData(const std::filesystem::path& gameDir);

// How `--check` prints a problem:
//   Plain  `FILE:LINE: message` (`FILE: message` without a line), FILE named
//          from the game folder on as the data files name it;
//   Gcc    `REALPATH:LINE: error: message` (`REALPATH: error: message` without
//          a line), REALPATH being the file's path on the disk, as compilers
//          print errors for editors to jump to. A problem that names no file
//          (a message, a canvas) gets the game folder's path and its place in
//          front of the message.
enum class CheckFormat { Plain, Gcc };

// One line each, in the plain form.
void WriteDataProblems(std::ostream& out, const std::vector<DataProblem>& problems);
// One line each in the given form; gameDir is the folder that was checked, still the game folder.
void WriteDataProblems(std::ostream& out, const std::vector<DataProblem>& problems, CheckFormat format,
    const std::filesystem::path& gameDir);

// `brindlecraft --check`: the problems to out, a one-line summary to err.
int RunDataCheck(const std::filesystem::path& gameDir, std::ostream& out, std::ostream& err,
    CheckFormat format = CheckFormat::Plain);

} // namespace bc
