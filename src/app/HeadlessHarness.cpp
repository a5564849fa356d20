/*
 * Runs the game with no window from a script of input commands, on a virtual clock and timers
 * installed for the harness's lifetime. RunScript parses the whole script before starting, while
 * RunStream parses each line as it is read; both start the game and pass each command to Run.
 * After every handler, AfterHandler carries out a shut-down the game asked for and clears
 * m_running, which every later step checks. Abandon discards a game that is still running.
 */
#include "app/HeadlessHarness.h"

#include "app/GameDump.h"
#include "app/Launch.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/BitmapFile.h"
#include "platform/PlainFile.h"
#include "platform/PngFile.h"
#include "platform/Random.h"
#include "render/Display.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

#include <string>

namespace bc {

HeadlessHarness::HeadlessHarness(HarnessOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err)
{
    // Installed before anything starts, so the game's time and timers come from this harness; the
    // destructor removes them only after abandoning the game.
    platform::SetGameClock(&m_clock);
    platform::SetTimers(&m_timers);
}

HeadlessHarness::~HeadlessHarness()
{
    Abandon();
    platform::SetTimers(nullptr);
    platform::SetGameClock(nullptr);
}

void HeadlessHarness::Report(std::string_view scriptName, int line, std::string_view message)
{
    m_err << "[harness] " << scriptName << ':' << line << ": " << message << std::endl;
}

bool HeadlessHarness::Start()
{
    if (!SetGamePath(m_options.gameDir)) {
        m_err << "[harness] cannot use the game folder " << m_options.gameDir.string() << std::endl;
        return false;
    }
    platform::SeedRandom(m_options.seed);
    // Cleared so that a button left down by an earlier run does not turn the first move into a
    // drag.
    g_bMouseDown = false;
    PrepareLaunch(ScreenMode::FullScreen);
    AttachDisplayWindow(nullptr);
    StartUp(kMainWindowDC);
    m_running = true;
    // Start-up itself may ask for a shut-down; then the game ends before any command runs.
    AfterHandler();
    return true;
}

void HeadlessHarness::Abandon()
{
    if (!m_running)
        return;
    DiscardGame();
    m_running = false;
}

HeadlessHarness::Step HeadlessHarness::AfterHandler()
{
    // As in the real loop: a shut-down asked for by a handler runs once the
    // handler has returned, and ends the run.
    if (!ShutDownRequested())
        return Step::Continue;
    ShutDown();
    m_running = false;
    return Step::Ended;
}

bool HeadlessHarness::WriteFile(const std::string& file, const std::string& bytes, const ScriptCommand& command,
    std::string_view scriptName)
{
    if (platform::WritePlainFile(file, bytes))
        return true;
    Report(scriptName, command.line, "cannot write " + file);
    return false;
}

HeadlessHarness::Step HeadlessHarness::Run(const ScriptCommand& command, std::string_view scriptName)
{
    if (!m_running)
        return Step::Ended;
    switch (command.verb) {
    case ScriptVerb::Move:
    case ScriptVerb::Drag:
        // Whether the game sees a drag depends on the button it saw go down,
        // exactly as with the window.
        m_input.OnMouseMove(command.x, command.y);
        break;
    case ScriptVerb::Down:
        m_input.OnMouseDown(command.x, command.y);
        break;
    case ScriptVerb::Up:
        m_input.OnMouseUp(command.x, command.y);
        break;
    case ScriptVerb::Click:
        // The shut-down check between press and release lets a press that ends the game skip the
        // release.
        m_input.OnMouseDown(command.x, command.y);
        if (AfterHandler() == Step::Ended)
            return Step::Ended;
        m_input.OnMouseUp(command.x, command.y);
        break;
    case ScriptVerb::KeyEscape:
        m_input.OnEscape();
        break;
    case ScriptVerb::Wait:
        // Moves the virtual clock on by the command's milliseconds through the harness timers.
        m_timers.AdvanceMs(m_clock, command.ms);
        break;
    case ScriptVerb::Focus:
        m_input.OnFocusChanged(command.on);
        break;
    case ScriptVerb::Send:
        if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
            layer->Send(command.text);
        break;
    case ScriptVerb::Screenshot: {
        // A name ending in ".png" gets a PNG file, any other a bitmap file.
        const std::string_view name = command.text;
        // The check ignores case, so "shot.PNG" gets a PNG; a name shorter than four characters,
        // such as "a.b", gets a bitmap.
        const bool png = name.size() >= 4 && EqualsNoCase(name.substr(name.size() - 4), ".png");
        std::optional<std::string> bytes = png ? platform::EncodePng(BackBuffer())
                                               : platform::EncodeBitmap24(BackBuffer());
        if (!bytes) {
            Report(scriptName, command.line, "cannot encode the picture for " + command.text);
            return Step::Failed;
        }
        if (!WriteFile(command.text, *bytes, command, scriptName))
            return Step::Failed;
        break;
    }
    case ScriptVerb::Dump:
        // A dump named "-" goes to the output stream instead of a file.
        if (command.text == "-")
            m_out << DumpGame() << std::flush;
        else if (!WriteFile(command.text, DumpGame(), command, scriptName))
            return Step::Failed;
        break;
    case ScriptVerb::Save:
        if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
            layer->SaveGame();
        break;
    case ScriptVerb::Quit:
        m_input.OnCloseRequested();
        break;
    }
    return AfterHandler();
}

int HeadlessHarness::RunScript(std::string_view text, std::string_view scriptName)
{
    // A bad line anywhere stops the run before the game starts.
    const ParsedScript script = ParseScript(text);
    if (!script.Ok()) {
        Report(scriptName, script.errorLine, script.error);
        return kHarnessBadScript;
    }
    if (!Start())
        return kHarnessFailed;
    for (std::size_t i = 0; m_running && i < script.commands.size(); ++i) {
        const Step step = Run(script.commands[i], scriptName);
        if (step == Step::Failed) {
            Abandon();
            return kHarnessFailed;
        }
        if (step == Step::Ended) {
            // The warning is given only when commands remain and the ending one was not Quit;
            // either way the run counts as a success.
            if (i + 1 < script.commands.size() && script.commands[i].verb != ScriptVerb::Quit)
                Report(scriptName, script.commands[i].line, "the game shut down; the lines after this one are not run");
            // No Abandon is needed: AfterHandler has already shut the game down.
            return kHarnessOk;
        }
    }
    Abandon();
    return kHarnessOk;
}

int HeadlessHarness::RunStream(std::istream& in, std::string_view scriptName)
{
    if (!Start())
        return kHarnessFailed;
    std::string text;
    int lineNumber = 0;
    // Lines are parsed as they arrive, so a bad one may come after the game has started, and the
    // game must then be abandoned.
    while (m_running && std::getline(in, text)) {
        ++lineNumber;
        ScriptLine line = ParseScriptLine(text, lineNumber);
        if (!line.error.empty()) {
            Report(scriptName, lineNumber, line.error);
            Abandon();
            return kHarnessBadScript;
        }
        // A line that parses to no command is skipped without counting as an error.
        if (!line.command)
            continue;
        // An ended step needs no handling here: m_running is then false and the loop stops.
        if (Run(*line.command, scriptName) == Step::Failed) {
            Abandon();
            return kHarnessFailed;
        }
    }
    // Does nothing when the game has already shut down.
    Abandon();
    return kHarnessOk;
}

} // namespace bc
