/*
 * Records the player's input as a harness script while passing it on to the game. Each game
 * handler first writes a `wait` for the game time since the last line, then the command, then
 * forwards the event to the wrapped sink. Launch-window input is only written, never forwarded,
 * and only as the harness would deliver it. m_buttonDown picks "drag" over "move", and m_finished
 * keeps `quit` to one line whether a close or Finish comes first.
 */
#include "harness/SessionRecorder.h"

#include <string>

namespace bc {

SessionRecorder::SessionRecorder(
    platform::InputSink& game, std::ostream& out, const platform::Clock& clock, std::uint32_t seed, Start start)
    : m_game(game), m_out(out), m_clock(clock), m_lastMs(clock.NowMs())
{
    const std::string seedText = std::to_string(seed);
    WriteLine("# A Brindlecraft session, recorded with the random seed " + seedText + ".");
    WriteLine("# Replay it on a fresh copy of the game folder it was played in:");
    // "--launch" appears only for a session that began in the launch windows, so the replay starts
    // where the recording did.
    WriteLine(std::string("#   brindlecraft --headless ") + (start == Start::LaunchWindows ? "--launch " : "") + "--seed "
        + seedText + " --game-dir COPY --script THIS_FILE");
}

void SessionRecorder::OnLaunchWindowInput(
    const std::string& window, bool front, DialogWindows::Input input, int x, int y)
{
    using Input = DialogWindows::Input;
    const std::string point = std::to_string(x) + ' ' + std::to_string(y);
    switch (input) {
    case Input::MouseDown:
        WaitUntilNow();
        // A press outside the front window is kept as a comment and sets neither m_buttonDown nor
        // a window, so later moves still read as "move".
        if (!front) {
            WriteLine("# down " + point + " in " + window + ", not the front window: not replayed");
            break;
        }
        WriteLine("down " + point);
        m_buttonDown = true;
        m_launchDownWindow = window;
        break;
    case Input::MouseMove:
        if (front) {
            WaitUntilNow();
            WriteLine((m_buttonDown ? "drag " : "move ") + point);
        }
        break;
    case Input::MouseUp:
        WaitUntilNow();
        // With no written press, a release counts only in the front window; after one, only in the
        // window it went down in. Example: down in A, up in B gives a comment line, and the button
        // stays down.
        if (m_launchDownWindow.empty() ? !front : m_launchDownWindow != window) {
            WriteLine("# up " + point + " in " + window + ", not the window the harness releases in: not replayed");
            break;
        }
        WriteLine("up " + point);
        m_buttonDown = false;
        m_launchDownWindow.clear();
        break;
    case Input::Escape:
        if (front) {
            WaitUntilNow();
            WriteLine("key esc");
        }
        break;
    case Input::FocusOn:
    case Input::FocusOff:
        // Launch windows do nothing with the focus, nor does the harness.
        break;
    case Input::CloseRequested:
        // A close of TollyvanePrompt writes nothing here; the session's end is left to the `quit`
        // written at the end.
        if (window != "TollyvanePrompt") {
            WaitUntilNow();
            WriteLine("# the desktop closed " + window + ": not replayed");
        }
        break;
    }
}

void SessionRecorder::WriteLine(const std::string& line)
{
    m_out << line << '\n' << std::flush;
}

void SessionRecorder::WaitUntilNow()
{
    const std::uint64_t now = m_clock.NowMs();
    // Only time that moved forward is written: last 1000 and now 1250 give "wait 250". An
    // unchanged or earlier clock writes nothing but still becomes the new baseline.
    if (now > m_lastMs)
        WriteLine("wait " + std::to_string(now - m_lastMs));
    m_lastMs = now;
}

void SessionRecorder::OnMouseDown(int x, int y)
{
    WaitUntilNow();
    WriteLine("down " + std::to_string(x) + ' ' + std::to_string(y));
    m_buttonDown = true;
    m_game.OnMouseDown(x, y);
}

void SessionRecorder::OnMouseMove(int x, int y)
{
    WaitUntilNow();
    // The harness moves the same way for both; the word shows the reader a drag.
    WriteLine((m_buttonDown ? "drag " : "move ") + std::to_string(x) + ' ' + std::to_string(y));
    m_game.OnMouseMove(x, y);
}

void SessionRecorder::OnMouseUp(int x, int y)
{
    WaitUntilNow();
    WriteLine("up " + std::to_string(x) + ' ' + std::to_string(y));
    m_buttonDown = false;
    m_game.OnMouseUp(x, y);
}

void SessionRecorder::OnEscape()
{
    WaitUntilNow();
    WriteLine("key esc");
    m_game.OnEscape();
}

void SessionRecorder::OnFocusChanged(bool active)
{
    WaitUntilNow();
    WriteLine(active ? "focus on" : "focus off");
    m_game.OnFocusChanged(active);
}

void SessionRecorder::OnCloseRequested()
{
    // The first close writes `quit`, and later closes or Finish write nothing more, while every
    // close still reaches the game.
    if (!m_finished) {
        WaitUntilNow();
        WriteLine("quit");
        m_finished = true;
    }
    m_game.OnCloseRequested();
}

void SessionRecorder::Finish()
{
    if (m_finished)
        return;
    WaitUntilNow();
    WriteLine("quit");
    m_finished = true;
}

} // namespace bc
