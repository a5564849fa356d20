#include "app/WindowedGame.h"

#include "app/GameInput.h"
#include "app/Launch.h"
#include "dialogs/LaunchSequence.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/AudioOutput.h"
#include "platform/DialogWindow.h"
#include "platform/GameWindow.h"
#include "platform/MainLoop.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "render/Display.h"
#include "shell/GameGlobals.h"
#include "shell/Version.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace bc {
namespace {

// Opens the game's window hidden, runs the start-up behind it and shows it
// (the progress window of the launch, when there is one, follows the loading
// meanwhile). Null when no window can be opened.
std::unique_ptr<platform::GameWindow> OpenGameAndStart(GameInput& input, bool& soundStarted)
{
    platform::WindowOptions windowOptions;
    windowOptions.caption = kGameCaption;
    windowOptions.width = kScreenWidth;
    windowOptions.height = kScreenHeight;
    windowOptions.fullScreen = g_bFullScreen;
    windowOptions.borderless = true;
    windowOptions.hidden = true;
    platform::WindowOpenResult opened = platform::GameWindow::Open(windowOptions, input);
    if (!opened.window) {
        std::fprintf(stderr, "[app] %s\n", opened.error.c_str());
        ShowGraphicsError();
        return nullptr;
    }
    if (!opened.rendererError.empty())
        std::fprintf(stderr, "[app] %s; drawing into the plain window\n", opened.rendererError.c_str());
    if (!soundStarted) {
        soundStarted = true;
        platform::StartAudioOutput();
    }
    AttachDisplayWindow(opened.window.get());
    StartUp(kMainWindowDC);
    opened.window->Show();
    return std::move(opened.window);
}

} // namespace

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

    GameInput input;
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<LaunchSequence> launch;
    int status = 0;
    bool soundStarted = false;
    if (options.play) {
        PrepareLaunch(options.window ? ScreenMode::Window : ScreenMode::FullScreen);
        window = OpenGameAndStart(input, soundStarted);
        if (!window)
            return 1;
    } else {
        platform::UseDesktopMessageBoxes();
        launch = std::make_unique<LaunchSequence>(DialogWindows::Mode::Desktop, std::cerr,
            LaunchSettings { .fullScreen = !options.window });
        // For measuring how soon the launch shows: a line when each window first shows.
        if (std::getenv("BC_TRACE_FIRST_FRAME"))
            launch->Windows().SetFirstFrameHook([](const DialogForm& form) {
                std::fprintf(stderr, "[launch] first frame of %s\n", form.Name().c_str());
                std::fflush(stderr);
            });
        launch->Begin();
        launch->Windows().PresentChanged();
    }

    // What ends a phase runs between handlers, never inside one: the launch
    // handing over to the game, the program ending from a launch window, and
    // the game's shut-down.
    auto afterDispatch = [&] {
        if (launch && !window) {
            launch->Windows().PresentChanged();
            if (!soundStarted) {
                // After the first frames: opening the sound device can take a while.
                soundStarted = true;
                platform::StartAudioOutput();
            }
            if (launch->Windows().Failed()) {
                ShowGraphicsError();
                status = 1;
                loop.RequestQuit();
                return;
            }
            if (launch->EndRequested()) {
                loop.RequestQuit();
                return;
            }
            if (launch->GameStartRequested()) {
                window = OpenGameAndStart(input, soundStarted);
                if (!window) {
                    status = 1;
                    loop.RequestQuit();
                    return;
                }
            }
        }
        if (!ShutDownRequested())
            return;
        ShutDown();
        loop.RequestQuit();
    };
    loop.SetAfterDispatch(afterDispatch);
    afterDispatch();
    if (!loop.QuitRequested())
        loop.Run();
    // The loop also ends on a quit event that no window took: end the game in
    // order then too, or, before it, close the launch as if the prompt were unloaded.
    if (g_ptrGameLogicLayer)
        ShutDown();
    else if (launch && !window && !launch->EndRequested() && status == 0)
        launch->UnloadPrompt();
    loop.SetAfterDispatch({});

    launch.reset();
    window.reset();
    platform::StopAudioOutput();
    return status;
}

} // namespace bc
