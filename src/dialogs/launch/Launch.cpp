#include "dialogs/launch/Launch.h"

#include "shell/GameGlobals.h"
#include "shell/Settings.h"

#include <cstdio>

namespace bc {

void PrepareLaunch(ScreenMode mode)
{
    ReadLaunchSettings();
    // Starting straight into the game (--play, the harness) passes the launch
    // windows by, and with them the safe-mode question: the game just starts.
    if (!g_bSafeMode && RunFlagOn())
        std::fprintf(stderr, "[shell] GameRunning.txt still reads On: the last run did not end in order\n");
    PrepareGameStart();
    g_bDirectDraw = true;
    g_bFullScreen = mode == ScreenMode::FullScreen;
}

} // namespace bc
