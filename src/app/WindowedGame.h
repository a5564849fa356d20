#pragma once

#include "app/CommandLine.h"

namespace bc {

// The game in its main window on the real clock, with sound, until it shuts
// down. The game folder is set already. Returns the process's exit status.
int RunWindowedGame(const ProgramOptions& options);

} // namespace bc
