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

// One line each: `FILE:LINE: message`, or `FILE: message` without a line.
void WriteDataProblems(std::ostream& out, const std::vector<DataProblem>& problems);

// `brindlecraft --check`: the problems to out, a one-line summary to err.
int RunDataCheck(const std::filesystem::path& gameDir, std::ostream& out, std::ostream& err);

} // namespace bc
