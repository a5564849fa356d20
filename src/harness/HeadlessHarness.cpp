/*
 * Runs a script against the game with no window. The constructor installs the harness's own game
 * clock and timers. Start points the game at its folder, seeds the random numbers, and either
 * opens the launch windows or starts the game. While the launch windows are showing, Run sends
 * each command to the front window through RunInLaunch; once a game start is asked for, commands
 * drive the game's pointer and input instead. After each handler the run checks for a shut-down
 * request, which ends it, and RunScript and RunStream turn the outcome into the harness's exit
 * codes.
 */
#include "harness/HeadlessHarness.h"

#include "dialogs/launch/Launch.h"
#include "dialogs/launch/LaunchSequence.h"
#include "dialogs/wizard/WizardStage.h"
#include "harness/GameDump.h"
#include "logic/GameLogicLayer.h"
#include "logic/StartUp.h"
#include "platform/files/PlainFile.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PngFile.h"
#include "platform/runtime/Random.h"
#include "platform/windows/OpenFileDialog.h"
#include "render/Display.h"
#include "shell/GameFiles.h"
#include "shell/Strings.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace bc {
namespace {

// A relative path is taken from the working folder as the script runs.
void QueueChosenFile(const std::string& path)
{
    // An empty path is how a choose command encodes cancel, so an empty answer is queued for the
    // next open-file dialog.
    if (path.empty()) {
        platform::QueueOpenFileAnswer(std::nullopt);
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When absolute() fails, the path is queued as written.
    platform::QueueOpenFileAnswer(error ? path : absolute.string());
}

} // namespace

HeadlessHarness::HeadlessHarness(HarnessOptions options, std::ostream& out, std::ostream& err)
    : m_options(std::move(options)), m_out(out), m_err(err)
{
    // Clock readings and timers during the run go to the harness's own objects, so game time
    // advances only through wait commands.
    platform::SetGameClock(&m_clock);
    platform::SetTimers(&m_timers);
}

HeadlessHarness::~HeadlessHarness()
{
    // Abandon runs while the clock and timers are still installed, so the launch windows and the
    // game can stop their timers before the hooks are cleared.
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
    // A bad folder fails before anything starts, so the run is never marked as running and there
    // is nothing to undo.
    if (!SetGamePath(m_options.gameDir)) {
        m_err << "[harness] cannot use the game folder " << m_options.gameDir.string() << std::endl;
        return false;
    }
    platform::SeedRandom(m_options.seed);
    g_bMouseDown = false;
    m_running = true;
    m_bEndedByWindow = false;
    if (m_options.launch) {
        RegisterPhotoWizard();
        m_ptrLaunch = std::make_unique<LaunchSequence>(DialogWindows::Mode::Headless, m_err, LaunchSettings {});
        m_ptrLaunch->Begin();
        // AfterLaunchStep may already end the run or start the game; Start still returns true, and
        // the caller's m_running check sees the end.
        AfterLaunchStep();
        return true;
    }
    // Without launch windows the game starts at once, and a shut-down it asks for during start-up
    // is handled before the first line runs.
    PrepareLaunch(ScreenMode::FullScreen);
    StartGame();
    AfterHandler();
    return true;
}

void HeadlessHarness::StartGame()
{
    // This flag is set first: from here on Launch() returns null, so Run sends commands to the
    // game even though m_ptrLaunch is kept.
    m_bGameStarted = true;
    AttachDisplayWindow(nullptr);
    StartUp(kMainWindowDC);
}

LaunchSequence* HeadlessHarness::Launch() const
{
    return m_bGameStarted ? nullptr : m_ptrLaunch.get();
}

void HeadlessHarness::Abandon()
{
    // The launch windows go first: the role model stops its timers.
    m_ptrDownForm = nullptr;
    m_ptrLaunch.reset();
    // When the run never started or has already ended, nothing else needs undoing, and a second
    // call only repeats the reset.
    if (!m_running)
        return;
    if (m_bGameStarted)
        DiscardGame();
    m_running = false;
    m_bGameStarted = false;
}

HeadlessHarness::Step HeadlessHarness::AfterHandler()
{
    // As in the real loop: a shut-down asked for by a handler runs once the
    // handler has returned, and ends the run.
    if (!ShutDownRequested())
        return Step::Continue;
    ShutDown();
    m_running = false;
    m_bGameStarted = false;
    return Step::Ended;
}

HeadlessHarness::Step HeadlessHarness::AfterLaunchStep()
{
    // The launch windows closed without starting the game: the run ends, and m_bEndedByWindow
    // chooses the message RunScript reports.
    if (m_ptrLaunch->EndRequested()) {
        m_running = false;
        m_bEndedByWindow = true;
        return Step::Ended;
    }
    if (!m_ptrLaunch->GameStartRequested())
        return Step::Continue;
    // Clearing the down form keeps a launch form that saw a button go down from ever receiving the
    // matching up once the game runs.
    m_ptrDownForm = nullptr;
    StartGame();
    // A shut-down asked for while the game starts ends the run at once.
    return AfterHandler();
}

HeadlessHarness::Step HeadlessHarness::RunInLaunch(const ScriptCommand& command, std::string_view scriptName)
{
    DialogWindows& windows = m_ptrLaunch->Windows();
    DialogForm* front = windows.Front();
    // The pointer's area follows the front window's size on every command, since the front window
    // can change between lines; with no front window the previous area stays.
    if (front)
        m_launchPointer.SetArea(front->Width(), front->Height());
    // The form that saw the button go down is remembered, so the up reaches it even if another
    // window has come to the front meanwhile; up falls back to the current front form only when no
    // down was seen.
    auto down = [this](DialogForm* form, int x, int y) {
        m_launchPointer.SetPosition(x, y);
        m_ptrDownForm = form;
        if (form)
            form->OnMouseDown(x, y);
    };
    auto up = [this](DialogForm* fallback, int x, int y) {
        m_launchPointer.SetPosition(x, y);
        DialogForm* form = m_ptrDownForm ? m_ptrDownForm : fallback;
        m_ptrDownForm = nullptr;
        if (form)
            form->OnMouseUp(x, y);
    };
    switch (command.verb) {
    case ScriptVerb::Move:
    case ScriptVerb::Drag:
        m_launchPointer.SetPosition(command.x, command.y);
        if (front)
            front->OnMouseMove(command.x, command.y);
        break;
    case ScriptVerb::Down:
        down(front, command.x, command.y);
        break;
    case ScriptVerb::Up:
        up(front, command.x, command.y);
        break;
    case ScriptVerb::Click:
        down(front, command.x, command.y);
        up(front, command.x, command.y);
        break;
    case ScriptVerb::Press:
    case ScriptVerb::Hover: {
        const DialogControl* control = front ? front->Control(command.text) : nullptr;
        // A missing control is reported but does not fail the run.
        if (!control) {
            Report(scriptName, command.line,
                front ? "the window " + front->Name() + " has no control '" + command.text + "'" : "no launch window is shown");
            break;
        }
        const platform::Rect& bounds = control->Bounds();
        // Without an offset the centre is used: a control at left 10, top 20, 80 wide and 30 high
        // is pressed at 50,35, while "press NAME 5 5" presses at 15,25.
        const int x = command.hasOffset ? bounds.left + command.x : bounds.left + bounds.Width() / 2;
        const int y = command.hasOffset ? bounds.top + command.y : bounds.top + bounds.Height() / 2;
        // As the mouse would: onto the point first, then the button; the point
        // is pressed even when the control is hidden behind its highlighted twin.
        m_launchPointer.SetPosition(x, y);
        front->OnMouseMove(x, y);
        if (command.verb == ScriptVerb::Press) {
            down(front, x, y);
            up(front, x, y);
        }
        break;
    }
    case ScriptVerb::KeyEscape:
        if (front)
            front->OnEscape();
        break;
    case ScriptVerb::Wait:
        m_timers.AdvanceMs(m_clock, command.ms);
        break;
    case ScriptVerb::Focus:
    case ScriptVerb::Send:
    case ScriptVerb::Save:
        // There is no game yet to take them.
        break;
    case ScriptVerb::Screenshot:
        if (!front) {
            Report(scriptName, command.line, "no launch window is shown; no picture written");
            break;
        }
        // A failure to encode or write stops the whole run, unlike a missing window, which is only
        // reported.
        if (!WriteScreenshot(command.text, front->Snapshot(), command, scriptName))
            return Step::Failed;
        break;
    case ScriptVerb::Dump: {
        std::ostringstream dump;
        windows.WriteDump(dump);
        // "-" sends the dump to the harness's output stream instead of to a file.
        if (command.text == "-")
            m_out << dump.str() << std::flush;
        else if (!WriteFile(command.text, dump.str(), command, scriptName))
            return Step::Failed;
        break;
    }
    case ScriptVerb::Quit:
        // No main window yet: the launch prompt is closed from outside.
        m_ptrLaunch->UnloadPrompt();
        break;
    case ScriptVerb::Choose:
        QueueChosenFile(command.text);
        break;
    case ScriptVerb::KeyDown:
    case ScriptVerb::KeyUp:
    case ScriptVerb::Key:
    case ScriptVerb::PadAxis:
    case ScriptVerb::PadButton:
    case ScriptVerb::Touch:
        // Between the key's down and up the windows stay as they are: what the
        // press asked for (the game, say) follows the whole line.
        return RunDevice(command, m_launchPointer, [] { return Step::Continue; });
    }
    return Step::Continue;
}

DialogForm* HeadlessHarness::FrontFormSink::Front() const
{
    // This is null once the game has started, so the sink then ignores every event.
    LaunchSequence* launch = harness.Launch();
    return launch ? launch->Windows().Front() : nullptr;
}

void HeadlessHarness::FrontFormSink::OnMouseDown(int x, int y)
{
    // The down form is shared with RunInLaunch's lambdas, so an up from either path reaches the
    // form that saw the down.
    harness.m_ptrDownForm = Front();
    if (harness.m_ptrDownForm)
        harness.m_ptrDownForm->OnMouseDown(x, y);
}

void HeadlessHarness::FrontFormSink::OnMouseMove(int x, int y)
{
    if (DialogForm* front = Front())
        front->OnMouseMove(x, y);
}

void HeadlessHarness::FrontFormSink::OnMouseUp(int x, int y)
{
    // Like RunInLaunch's up, this prefers the form that saw the down and clears it, so a second up
    // goes to the front form.
    DialogForm* form = harness.m_ptrDownForm ? harness.m_ptrDownForm : Front();
    harness.m_ptrDownForm = nullptr;
    if (form)
        form->OnMouseUp(x, y);
}

void HeadlessHarness::FrontFormSink::OnEscape()
{
    if (DialogForm* front = Front())
        front->OnEscape();
}

HeadlessHarness::Step HeadlessHarness::RunDevice(
    const ScriptCommand& command, platform::PointerDriver& pointer, const std::function<Step()>& afterPress)
{
    switch (command.verb) {
    case ScriptVerb::KeyDown:
    case ScriptVerb::KeyUp:
    case ScriptVerb::Key: {
        // Names were checked when the line was parsed, so a failed lookup only skips the command.
        const std::optional<platform::PointerKey> key = platform::PointerKeyNamed(command.text);
        if (!key)
            break;
        // KeyDown and Key press the key; KeyUp and Key release it.
        if (command.verb != ScriptVerb::KeyUp)
            pointer.KeyChanged(*key, true);
        if (command.verb == ScriptVerb::Key) {
            // For Key, afterPress runs between the down and the up; if it ends the run, the key is
            // left down and that step is returned.
            if (const Step step = afterPress(); step != Step::Continue)
                return step;
            pointer.KeyChanged(*key, false);
        } else if (command.verb == ScriptVerb::KeyUp) {
            pointer.KeyChanged(*key, false);
        }
        break;
    }
    case ScriptVerb::PadAxis:
        if (const std::optional<platform::PadAxis> axis = platform::PadAxisNamed(command.text))
            pointer.PadAxisMoved(*axis, command.x);
        break;
    case ScriptVerb::PadButton:
        if (const std::optional<platform::PadButton> button = platform::PadButtonNamed(command.text))
            pointer.PadButtonChanged(*button, command.on);
        break;
    case ScriptVerb::Touch:
        // One finger: a script has no second hand.
        if (command.text == "down")
            pointer.TouchDown(0, command.x, command.y);
        else if (command.text == "move")
            pointer.TouchMove(0, command.x, command.y);
        else
            pointer.TouchUp(0, command.x, command.y);
        break;
    default:
        break;
    }
    return Step::Continue;
}

bool HeadlessHarness::WriteFile(const std::string& file, const std::string& bytes, const ScriptCommand& command,
    std::string_view scriptName)
{
    if (platform::WritePlainFile(file, bytes))
        return true;
    Report(scriptName, command.line, "cannot write " + file);
    return false;
}

bool HeadlessHarness::WriteScreenshot(const std::string& file, const platform::Surface& picture,
    const ScriptCommand& command, std::string_view scriptName)
{
    // A name ending in ".png" gets a PNG file, any other a bitmap file.
    const std::string_view name = file;
    // "shot.PNG" gets a PNG file, while "shot.bmp" and a name shorter than four characters, such
    // as "png", get a bitmap file.
    const bool png = name.size() >= 4 && EqualsNoCase(name.substr(name.size() - 4), ".png");
    std::optional<std::string> bytes = png ? platform::EncodePng(picture) : platform::EncodeBitmap24(picture);
    if (!bytes) {
        Report(scriptName, command.line, "cannot encode the picture for " + file);
        return false;
    }
    return WriteFile(file, *bytes, command, scriptName);
}

HeadlessHarness::Step HeadlessHarness::Run(const ScriptCommand& command, std::string_view scriptName)
{
    // A run that has ended ignores every further command.
    if (!m_running)
        return Step::Ended;
    if (Launch()) {
        const Step step = RunInLaunch(command, scriptName);
        // After each launch command the harness checks whether the command ended the program or
        // started the game.
        return step == Step::Continue ? AfterLaunchStep() : step;
    }
    switch (command.verb) {
    case ScriptVerb::Move:
    case ScriptVerb::Drag:
        // Whether the game sees a drag depends on the button it saw go down,
        // exactly as with the window.
        m_pointer.MouseMove(command.x, command.y);
        break;
    case ScriptVerb::Down:
        m_pointer.MouseDown(command.x, command.y);
        break;
    case ScriptVerb::Up:
        m_pointer.MouseUp(command.x, command.y);
        break;
    case ScriptVerb::Click:
        m_pointer.MouseDown(command.x, command.y);
        // The down may ask for a shut-down, which ends the run before the up is sent.
        if (AfterHandler() == Step::Ended)
            return Step::Ended;
        m_pointer.MouseUp(command.x, command.y);
        break;
    case ScriptVerb::KeyEscape:
        m_input.OnEscape();
        break;
    case ScriptVerb::Wait:
        m_timers.AdvanceMs(m_clock, command.ms);
        break;
    case ScriptVerb::Focus:
        m_input.OnFocusChanged(command.on);
        break;
    case ScriptVerb::Send:
        // The shared pointer is copied, so the layer stays alive through Send even if the game
        // drops its own pointer meanwhile.
        if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
            layer->Send(command.text);
        break;
    case ScriptVerb::Screenshot:
        if (!WriteScreenshot(command.text, BackBuffer(), command, scriptName))
            return Step::Failed;
        break;
    case ScriptVerb::Dump:
        if (command.text == "-")
            m_out << DumpGame(m_pointer.Position()) << std::flush;
        else if (!WriteFile(command.text, DumpGame(m_pointer.Position()), command, scriptName))
            return Step::Failed;
        break;
    case ScriptVerb::Save:
        if (std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
            layer->SaveGame();
        break;
    case ScriptVerb::Quit:
        m_input.OnCloseRequested();
        break;
    case ScriptVerb::Press:
    case ScriptVerb::Hover:
        // Press and hover mean something only for launch windows, so here they are reported and
        // the run goes on.
        Report(scriptName, command.line, "no launch window is shown: the game runs");
        break;
    case ScriptVerb::Choose:
        QueueChosenFile(command.text);
        break;
    case ScriptVerb::KeyDown:
    case ScriptVerb::KeyUp:
    case ScriptVerb::Key:
    case ScriptVerb::PadAxis:
    case ScriptVerb::PadButton:
    case ScriptVerb::Touch:
        // A shut-down asked for by the key going down ends the run before it comes up.
        if (RunDevice(command, m_pointer, [this] { return AfterHandler(); }) == Step::Ended)
            return Step::Ended;
        break;
    }
    // Every game command ends with the same shut-down check.
    return AfterHandler();
}

int HeadlessHarness::RunScript(std::string_view text, std::string_view scriptName)
{
    // The whole script is read before the game starts, so a bad line anywhere means nothing runs.
    const ParsedScript script = ParseScript(text);
    if (!script.Ok()) {
        Report(scriptName, script.errorLine, script.error);
        return kHarnessBadScript;
    }
    if (!Start())
        return kHarnessFailed;
    // m_running also stops the loop when Start itself ended the run; that case falls through to
    // Abandon and counts as success.
    for (std::size_t i = 0; m_running && i < script.commands.size(); ++i) {
        const Step step = Run(script.commands[i], scriptName);
        if (step == Step::Failed) {
            Abandon();
            return kHarnessFailed;
        }
        if (step == Step::Ended) {
            // A recorded session that the game ended itself closes with a
            // `quit` that has nothing left to do; only other lines are news.
            const bool onlyQuitLeft = std::all_of(script.commands.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                script.commands.end(), [](const ScriptCommand& rest) { return rest.verb == ScriptVerb::Quit; });
            // With "click 5 5" then "quit", a click that shuts the game down is not reported, but
            // with "click 5 5" then "wait 10" it is. An ended run has already shut down, so it
            // returns without Abandon.
            if (script.commands[i].verb != ScriptVerb::Quit && !onlyQuitLeft)
                Report(scriptName, script.commands[i].line,
                    m_bEndedByWindow ? "the program ended; the lines after this one are not run"
                                     : "the game shut down; the lines after this one are not run");
            return kHarnessOk;
        }
    }
    // Running out of lines discards the game without the orderly shut-down that quit asks for.
    Abandon();
    return kHarnessOk;
}

int HeadlessHarness::RunStream(std::istream& in, std::string_view scriptName)
{
    // Unlike RunScript, the game starts before any line is read, and each line is parsed and run
    // in turn, so the lines before a bad one have already run.
    if (!Start())
        return kHarnessFailed;
    std::string text;
    int lineNumber = 0;
    // An ended run stops reading without any report.
    while (m_running && std::getline(in, text)) {
        ++lineNumber;
        ScriptLine line = ParseScriptLine(text, lineNumber);
        if (!line.error.empty()) {
            Report(scriptName, lineNumber, line.error);
            Abandon();
            return kHarnessBadScript;
        }
        if (!line.command)
            continue;
        if (Run(*line.command, scriptName) == Step::Failed) {
            Abandon();
            return kHarnessFailed;
        }
    }
    Abandon();
    return kHarnessOk;
}

} // namespace bc
