#pragma once

#include <filesystem>

namespace bc::platform {

// The folder that holds the running program (from /proc/self/exe); empty when
// the system cannot tell.
std::filesystem::path ExecutableFolder();

// The game folder when none is named: the program's own folder when it holds a
// game (a build, or a game folder copied from Windows media with the program
// put in it), else the installed game "../share/brindlecraft/game" beside the
// program's folder when that holds one, else the program's own folder.
std::filesystem::path DefaultGameFolder(const std::filesystem::path& programFolder);

} // namespace bc::platform
