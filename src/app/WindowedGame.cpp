#include "app/WindowedGame.h"

#include "app/GameInput.h"
#include "app/Launch.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/AudioOutput.h"
#include "platform/GameWindow.h"
#include "platform/MainLoop.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "render/Display.h"
#include "shell/GameGlobals.h"
#include "shell/Version.h"

#include <cstdio>

namespace bc {

int RunWindowedGame(const ProgramOptions& options)
{
    if (options.seed)
        platform::SeedRandom(*options.seed);
    platform::MainLoop loop(platform::Timers());
    if (!loop.Ready()) {
        std::fprintf(stderr, "[app] %s\n", loop.Error().c_str());
        ShowGraphicsError();
        return 1;
    }

    PrepareLaunch(options.window ? ScreenMode::Window : ScreenMode::FullScreen);

    GameInput input;
    platform::WindowOptions windowOptions;
    windowOptions.caption = kGameCaption;
    windowOptions.width = kScreenWidth;
    windowOptions.height = kScreenHeight;
    windowOptions.fullScreen = g_bFullScreen;
    windowOptions.borderless = true;
    platform::WindowOpenResult opened = platform::GameWindow::Open(windowOptions, input);
    if (!opened.window) {
        std::fprintf(stderr, "[app] %s\n", opened.error.c_str());
        ShowGraphicsError();
        return 1;
    }
    if (!opened.rendererError.empty())
        std::fprintf(stderr, "[app] %s; drawing into the plain window\n", opened.rendererError.c_str());

    platform::StartAudioOutput();
    AttachDisplayWindow(opened.window.get());

    // The shut-down runs between handlers, never inside one.
    loop.SetAfterDispatch([&loop] {
        if (!ShutDownRequested())
            return;
        ShutDown();
        loop.RequestQuit();
    });
    StartUp(kMainWindowDC);
    if (ShutDownRequested())
        ShutDown();
    else
        loop.Run();
    // The loop also ends on a quit event that no window took: end the game in order then too.
    if (g_ptrGameLogicLayer)
        ShutDown();
    loop.SetAfterDispatch({});

    platform::StopAudioOutput();
    return 0;
}

} // namespace bc
