#pragma once

#include "harness/HarnessScript.h"
#include "logic/GameInput.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/TimerService.h"
#include "platform/windows/PointerDriver.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

namespace bc {

class DialogForm;
class LaunchSequence;

struct HarnessOptions {
    std::filesystem::path gameDir;
    // Fixes the random numbers, so that a run replays exactly.
    std::uint32_t seed = 0;
    // Begin with the windows before the game (the role model, the launch
    // prompt, ...) instead of starting the game at once.
    bool launch = false;
};

// Exit statuses of a headless run.
inline constexpr int kHarnessOk = 0;
// The game could not run: no usable game folder, or a file of the script could not be written.
inline constexpr int kHarnessFailed = 1;
// The command line or a script line cannot be read.
inline constexpr int kHarnessBadScript = 2;

// The game without a window or sound device, on a virtual clock, driven by a
// script of input events (harness/HarnessScript.h). The same start-up, input
// handling and shut-down as the windowed game run in between. Reports go to
// err as `[harness] SCRIPT:LINE: message`; `dump -` writes to out.
//
// While it exists it installs its own game clock and timer service; one at a
// time per process.
class HeadlessHarness {
public:
    HeadlessHarness(HarnessOptions options, std::ostream& out, std::ostream& err);
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    // Reads the whole script first (a bad line: status 2 and nothing runs),
    // starts the game and runs every command. The run ends at `quit` or when
    // the game shuts itself down (the lines after it are not run); a script
    // that ends without either leaves the game as a killed process would: no
    // shut-down, "GameRunning.txt" stays "On".
    int RunScript(std::string_view text, std::string_view scriptName);
    // The same, reading lines as they come until `quit` or the end of input;
    // a bad line ends the run there as a killed game with status 2.
    int RunStream(std::istream& in, std::string_view scriptName);

    // The pieces, for tests that drive a game step by step.
    enum class Step { Continue, Ended, Failed };
    // Sets the game folder, reads the settings and starts the game (or, with
    // the launch, shows the windows before it); false when the game folder
    // cannot be used.
    bool Start();
    Step Run(const ScriptCommand& command, std::string_view scriptName);
    bool GameRunning() const { return m_running; }
    // Ends a running game as a killed process would.
    void Abandon();
    platform::VirtualClock& Clock() { return m_clock; }
    // The windows before the game while they run; null once the game runs or without the launch.
    LaunchSequence* Launch() const;
    // Where the pointer is: in the front launch window's pixels while the
    // windows before the game run, else in the game's picture.
    platform::PicturePoint Pointer() const { return Launch() ? m_launchPointer.Position() : m_pointer.Position(); }

private:
    Step AfterHandler();
    Step RunInLaunch(const ScriptCommand& command, std::string_view scriptName);
    Step AfterLaunchStep();
    // The lines of the controller, the touch screen and the keyboard pointer,
    // through the same driver as the window's; afterPress runs between the
    // down and the up of `key NAME`.
    Step RunDevice(const ScriptCommand& command, platform::PointerDriver& pointer, const std::function<Step()>& afterPress);
    void StartGame();
    bool WriteFile(const std::string& file, const std::string& bytes, const ScriptCommand& command,
        std::string_view scriptName);
    // The picture as a PNG file when the name ends in ".png", else a bitmap file.
    bool WriteScreenshot(const std::string& file, const platform::Surface& picture, const ScriptCommand& command,
        std::string_view scriptName);
    void Report(std::string_view scriptName, int line, std::string_view message);

    HarnessOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    platform::VirtualClock m_clock;
    platform::TimerService m_timers { m_clock };
    GameInput m_input;
    // The game's pointer, as the game window's: every pointer line goes through it.
    platform::PointerDriver m_pointer { m_input, 800, 600 };
    // The windows before the game: the devices drive whichever is in front.
    struct FrontFormSink final : platform::InputSink {
        explicit FrontFormSink(HeadlessHarness& owner) : harness(owner) { }
        DialogForm* Front() const;
        void OnMouseDown(int x, int y) override;
        void OnMouseMove(int x, int y) override;
        void OnMouseUp(int x, int y) override;
        void OnEscape() override;
        void OnFocusChanged(bool) override { }
        void OnCloseRequested() override { }
        HeadlessHarness& harness;
    };
    FrontFormSink m_frontSink { *this };
    platform::PointerDriver m_launchPointer { m_frontSink, 1, 1 };
    bool m_running = false;
    std::unique_ptr<LaunchSequence> m_ptrLaunch;
    bool m_bGameStarted = false;
    bool m_bEndedByWindow = false;
    // The launch window that the button went down on, which also gets it coming up.
    DialogForm* m_ptrDownForm = nullptr;
};

} // namespace bc
