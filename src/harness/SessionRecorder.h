#pragma once

#include "dialogs/controls/DialogWindows.h"
#include "platform/runtime/Clock.h"
#include "platform/windows/InputSink.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace bc {

// Writes what the player does in the window as a headless harness script
// (harness/HarnessScript.h), then passes each event on to the game. Between two
// events a `wait` line holds the game time that passed, so the harness, run
// with the same seed on a copy of the same game folder, fires every timer at
// the same game time and replays the session exactly. Every line is flushed
// as it is written: a killed game leaves a script without `quit`, which the
// harness replays as a killed game.
class SessionRecorder final : public platform::InputSink {
public:
    // Where the session begins, which the replay's command line follows.
    enum class Start { Game, LaunchWindows };

    // The game clock must be the one the game's timers (and the launch
    // windows') run on; the sink and the stream must outlive the recorder.
    SessionRecorder(platform::InputSink& game, std::ostream& out, const platform::Clock& clock, std::uint32_t seed,
        Start start = Start::Game);

    // Input that a launch window takes (it passes it on itself). The harness
    // sends the input of a script to the front launch window, and a release to
    // the window the button went down in; so only that is written, a press or
    // release elsewhere as a comment, and moves elsewhere not at all. A close
    // from the desktop is the prompt's `quit` at the end; any other window's is
    // a comment.
    void OnLaunchWindowInput(const std::string& window, bool front, DialogWindows::Input input, int x, int y);

    void OnMouseDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseUp(int x, int y) override;
    void OnEscape() override;
    void OnFocusChanged(bool active) override;
    void OnCloseRequested() override;
    // Not recorded: the inspector shows the game and changes nothing in it.
    void OnInspectorKey() override { m_game.OnInspectorKey(); }

    // The session ended in order (the game shut itself down, or the window
    // was closed): the game time up to the end, then `quit`, unless written.
    void Finish();

private:
    void WaitUntilNow();
    void WriteLine(const std::string& line);

    platform::InputSink& m_game;
    std::ostream& m_out;
    const platform::Clock& m_clock;
    std::uint64_t m_lastMs;
    bool m_buttonDown = false;
    bool m_finished = false;
    // The launch window a written press went down in, until its release.
    std::string m_launchDownWindow;
};

} // namespace bc
