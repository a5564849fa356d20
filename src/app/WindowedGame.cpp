#include "app/WindowedGame.h"

#include "app/GameInput.h"
#include "app/Launch.h"
#include "app/LiveReload.h"
#include "app/SessionRecorder.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/AudioOutput.h"
#include "platform/FileWatcher.h"
#include "platform/GameFolder.h"
#include "platform/GameWindow.h"
#include "platform/MainLoop.h"
#include "platform/Random.h"
#include "platform/TimerService.h"
#include "render/Display.h"
#include "render/Inspector.h"
#include "shell/GameGlobals.h"
#include "shell/Version.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>

namespace bc {
namespace {

// What a recorded session needs beside the window: game time on a virtual
// clock that the loop paces with real time (the timers run on it, as in the
// harness), a known seed, and the script file.
struct Recording {
    platform::VirtualClock clock;
    platform::TimerService timers { clock };
    std::ofstream file;
    std::unique_ptr<SessionRecorder> recorder;

    Recording()
    {
        platform::SetGameClock(&clock);
        platform::SetTimers(&timers);
    }
    ~Recording()
    {
        platform::SetTimers(nullptr);
        platform::SetGameClock(nullptr);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

// The inspector looks at the pointer where the game put the cursor's hot spot.
constexpr int kCursorHotSpotX = 16;
constexpr int kCursorHotSpotY = 8;

void ToggleInspector(Inspector& inspector)
{
    inspector.Toggle();
    if (inspector.On()) {
        SetPresentOverlay([](OverlayCanvas& canvas) {
            std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer;
            if (!layer)
                return;
            const GameObjectPtr& cursor = layer->Cursor();
            const int x = cursor ? cursor->xpos() + kCursorHotSpotX : -1;
            const int y = cursor ? cursor->ypos() + kCursorHotSpotY : -1;
            Inspector::Draw(canvas, *layer, x, y);
        });
    } else {
        SetPresentOverlay({});
    }
    if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
        layer->RedrawNextFrame();
}

} // namespace

int RunWindowedGame(const ProgramOptions& options)
{
    std::unique_ptr<Recording> recording;
    std::uint32_t seed = 0;
    if (options.record) {
        recording = std::make_unique<Recording>();
        recording->file.open(*options.record, std::ios::binary | std::ios::trunc);
        if (!recording->file) {
            std::fprintf(stderr, "[app] cannot write the recording %s\n", options.record->string().c_str());
            return 1;
        }
        // A replay needs the seed: without one given, one is chosen and written down.
        seed = options.seed.value_or(std::random_device {}());
        platform::SeedRandom(seed);
    } else if (options.seed) {
        platform::SeedRandom(*options.seed);
    }
    platform::MainLoop loop(platform::Timers());
    if (!loop.Ready()) {
        std::fprintf(stderr, "[app] %s\n", loop.Error().c_str());
        ShowGraphicsError();
        return 1;
    }

    PrepareLaunch(options.window ? ScreenMode::Window : ScreenMode::FullScreen);

    GameInput gameInput;
    Inspector inspector;
    gameInput.SetInspectorKeyHandler([&inspector] { ToggleInspector(inspector); });
    platform::InputSink* input = &gameInput;
    if (recording) {
        recording->recorder
            = std::make_unique<SessionRecorder>(gameInput, recording->file, recording->clock, seed);
        input = recording->recorder.get();
    }
    platform::WindowOptions windowOptions;
    windowOptions.caption = kGameCaption;
    windowOptions.width = kScreenWidth;
    windowOptions.height = kScreenHeight;
    windowOptions.fullScreen = g_bFullScreen;
    windowOptions.borderless = true;
    platform::WindowOpenResult opened = platform::GameWindow::Open(windowOptions, *input);
    if (!opened.window) {
        std::fprintf(stderr, "[app] %s\n", opened.error.c_str());
        ShowGraphicsError();
        return 1;
    }
    if (!opened.rendererError.empty())
        std::fprintf(stderr, "[app] %s; drawing into the plain window\n", opened.rendererError.c_str());

    // A recorded session runs silent: with a sound device the device's
    // callback would decide when a sound ends, and a replay could not follow.
    if (!recording)
        platform::StartAudioOutput();
    AttachDisplayWindow(opened.window.get());

    // Watching starts before the start-up, so that the reload learns which
    // files the globals and each screen are read from.
    std::unique_ptr<LiveReload> reload;
    std::unique_ptr<platform::FileWatcher> watcher;
    if (options.watch) {
        reload = std::make_unique<LiveReload>(std::cout, std::cerr);
        watcher = std::make_unique<platform::FileWatcher>(platform::GameFolderPath(),
            [&reload](const std::vector<std::filesystem::path>& changed) { reload->OnFilesChanged(changed); });
        if (!watcher->Ready())
            std::fprintf(stderr, "[app] --watch: %s; files are not watched\n", watcher->Error().c_str());
        else if (!watcher->Error().empty())
            std::fprintf(stderr, "[app] --watch: %s\n", watcher->Error().c_str());
    }

    // The shut-down runs between handlers, never inside one.
    loop.SetAfterDispatch([&loop] {
        if (!ShutDownRequested())
            return;
        ShutDown();
        loop.RequestQuit();
    });
    StartUp(kMainWindowDC);
    if (recording)
        loop.PaceVirtualClock(&recording->clock);
    if (ShutDownRequested())
        ShutDown();
    else
        loop.Run();
    // The loop also ends on a quit event that no window took: end the game in order then too.
    if (g_ptrGameLogicLayer)
        ShutDown();
    loop.SetAfterDispatch({});
    loop.PaceVirtualClock(nullptr);
    watcher.reset();
    reload.reset();
    if (recording)
        recording->recorder->Finish();

    SetPresentOverlay({});
    platform::StopAudioOutput();
    return 0;
}

} // namespace bc
