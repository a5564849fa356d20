#include "app/Launch.h"

#include "shell/GameGlobals.h"
#include "shell/Settings.h"

#include <cstdio>

namespace bc {

void PrepareLaunch(ScreenMode mode)
{
    ReadLaunchSettings();
    // FIXME: the launch dialogs offer safe mode here; until they exist the game just starts.
    if (!g_bSafeMode && RunFlagOn())
        std::fprintf(stderr, "[shell] GameRunning.txt still reads On: the last run did not end in order\n");
    PrepareGameStart();
    g_bDirectDraw = true;
    g_bFullScreen = mode == ScreenMode::FullScreen;
}

} // namespace bc
