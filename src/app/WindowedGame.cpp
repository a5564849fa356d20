#include "app/WindowedGame.h"

#include "app/Inspector.h"
#include "app/LiveReload.h"
#include "app/WindowSettings.h"
#include "dialogs/launch/Launch.h"
#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/wizard/WizardStage.h"
#include "harness/SessionRecorder.h"
#include "logic/GameInput.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/files/FileWatcher.h"
#include "platform/files/GameFolder.h"
#include "platform/files/PlainFile.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/TimerService.h"
#include "platform/sound/AudioOutput.h"
#include "platform/windows/DialogWindow.h"
#include "platform/windows/GameWindow.h"
#include "render/Display.h"
#include "shell/GameGlobals.h"
#include "shell/Version.h"

#include <cstdio>
#include <cstdlib>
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
    std::unique_ptr<std::ostream> file;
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

// Opens the game's window hidden, runs the start-up behind it and shows it
// (the progress window of the launch, when there is one, follows the loading
// meanwhile). Null when no window can be opened.
std::unique_ptr<platform::GameWindow> OpenGameAndStart(
    platform::InputSink& input, bool& soundStarted, const platform::WindowOptions& look)
{
    platform::WindowOptions windowOptions = look;
    windowOptions.caption = kGameCaption;
    windowOptions.width = kScreenWidth;
    windowOptions.height = kScreenHeight;
    windowOptions.fullScreen = g_bFullScreen;
    windowOptions.borderless = true;
    windowOptions.resizable = true;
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

// The window as the player left it last time, with what the command line asks.
platform::WindowOptions WindowLook(const ProgramOptions& options, WindowSettings& loaded, WindowSettings& settings)
{
    loaded = LoadWindowSettings(std::cerr);
    settings = loaded;
    if (options.scale)
        settings.scale = options.scale;
    platform::WindowOptions look;
    look.windowWidth = settings.width;
    look.windowHeight = settings.height;
    look.scale = settings.scale == "sharp" ? platform::ScaleMode::Sharp : platform::ScaleMode::Smooth;
    look.renderer = options.renderer == "gpu" ? platform::Renderer::Gpu : platform::Renderer::Surface;
    return look;
}

// Remembers the window's size in window mode and the scale for the next run,
// when they differ from what the settings file holds.
void RememberWindowLook(const platform::GameWindow& window, const WindowSettings& loaded, WindowSettings settings)
{
    int width = 0, height = 0;
    window.WindowModeSize(width, height);
    const bool pictureSize = width == window.PictureWidth() && height == window.PictureHeight();
    if (pictureSize) {
        settings.width = settings.height = 0;
    } else if (width >= kSmallestWindowSide && height >= kSmallestWindowSide && width <= kLargestWindowSide
        && height <= kLargestWindowSide) {
        settings.width = width;
        settings.height = height;
    }
    if (settings != loaded)
        SaveWindowSettings(settings, std::cerr);
}

} // namespace

int RunWindowedGame(const ProgramOptions& options)
{
    std::unique_ptr<Recording> recording;
    std::uint32_t seed = 0;
    if (options.record) {
        recording = std::make_unique<Recording>();
        recording->file = platform::OpenPlainFileStream(*options.record);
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

    GameInput gameInput;
    Inspector inspector;
    gameInput.SetInspectorKeyHandler([&inspector] { ToggleInspector(inspector); });
    platform::InputSink* input = &gameInput;
    if (recording) {
        recording->recorder = std::make_unique<SessionRecorder>(gameInput, *recording->file, recording->clock, seed,
            options.play ? SessionRecorder::Start::Game : SessionRecorder::Start::LaunchWindows);
        input = recording->recorder.get();
    }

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

    WindowSettings loadedSettings, settings;
    const platform::WindowOptions look = WindowLook(options, loadedSettings, settings);
    std::unique_ptr<platform::GameWindow> window;
    std::unique_ptr<LaunchSequence> launch;
    int status = 0;
    // A recorded session runs silent: with a sound device the device's
    // callback would decide when a sound ends, and a replay could not follow.
    bool soundStarted = recording != nullptr;
    if (options.play) {
        PrepareLaunch(options.window ? ScreenMode::Window : ScreenMode::FullScreen);
        window = OpenGameAndStart(*input, soundStarted, look);
        if (!window)
            return 1;
    } else {
        platform::UseDesktopMessageBoxes();
        RegisterPhotoWizard();
        launch = std::make_unique<LaunchSequence>(DialogWindows::Mode::Desktop, std::cerr,
            LaunchSettings { .fullScreen = !options.window });
        // For measuring how soon the launch shows: a line when each window first shows.
        if (std::getenv("BC_TRACE_FIRST_FRAME"))
            launch->Windows().SetFirstFrameHook([](const DialogForm& form) {
                std::fprintf(stderr, "[launch] first frame of %s\n", form.Name().c_str());
                std::fflush(stderr);
            });
        if (recording)
            launch->Windows().SetInputObserver(
                [&](const DialogForm& form, DialogWindows::Input what, int x, int y) {
                    // Once the game runs, the harness sends everything to the game.
                    if (!window)
                        recording->recorder->OnLaunchWindowInput(
                            form.Name(), &form == launch->Windows().Front(), what, x, y);
                });
        launch->Begin();
        launch->Windows().PresentChanged();
    }
    // Game time of a recording starts with the launch windows, or with --play
    // once the game has started up, as the harness's does.
    if (recording)
        loop.PaceVirtualClock(&recording->clock);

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
                window = OpenGameAndStart(*input, soundStarted, look);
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
    loop.PaceVirtualClock(nullptr);
    watcher.reset();
    reload.reset();
    if (recording)
        recording->recorder->Finish();

    SetPresentOverlay({});
    launch.reset();
    if (window)
        RememberWindowLook(*window, loadedSettings, settings);
    window.reset();
    platform::StopAudioOutput();
    return status;
}

} // namespace bc
