#include "harness/SessionRecorder.h"

#include "dialogs/launch/LaunchSequence.h"
#include "harness/HarnessScript.h"
#include "harness/HeadlessHarness.h"
#include "logic/GameInput.h"
#include "logic/StartUp.h"
#include "shell/GameGlobals.h"
#include "support/DemoGameFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bc {
namespace {

struct CallLog : platform::InputSink {
    void OnMouseDown(int x, int y) override { calls.push_back("down " + Point(x, y)); }
    void OnMouseMove(int x, int y) override { calls.push_back("move " + Point(x, y)); }
    void OnMouseUp(int x, int y) override { calls.push_back("up " + Point(x, y)); }
    void OnEscape() override { calls.push_back("esc"); }
    void OnFocusChanged(bool active) override { calls.push_back(active ? "focus on" : "focus off"); }
    void OnCloseRequested() override { calls.push_back("close"); }
    void OnInspectorKey() override { calls.push_back("inspector"); }
    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    std::vector<std::string> calls;
};

// The script lines after the comment lines at the top.
std::string Body(const std::string& script)
{
    std::istringstream lines(script);
    std::string line, body;
    while (std::getline(lines, line))
        if (line.empty() || line[0] != '#')
            body += line + "\n";
    return body;
}

TEST(SessionRecorder, WritesEveryEventWithTheGameTimeBeforeItAndPassesItOn)
{
    platform::VirtualClock clock;
    clock.SetNowMs(1000);
    CallLog game;
    std::ostringstream out;
    SessionRecorder recorder(game, out, clock, 4242);
    EXPECT_NE(out.str().find("--headless --seed 4242 "), std::string::npos) << out.str();

    recorder.OnMouseMove(10, 20);
    clock.SetNowMs(1037);
    recorder.OnMouseDown(11, 21);
    recorder.OnMouseMove(15, 25); // with the button down
    clock.SetNowMs(1100);
    recorder.OnMouseUp(15, 25);
    recorder.OnInspectorKey(); // the author's tool, not the game's input
    recorder.OnFocusChanged(false);
    recorder.OnFocusChanged(true);
    clock.SetNowMs(2000);
    recorder.OnEscape();
    clock.SetNowMs(2500);
    recorder.OnCloseRequested();
    recorder.Finish(); // the close wrote quit already

    EXPECT_EQ(Body(out.str()),
        "move 10 20\nwait 37\ndown 11 21\ndrag 15 25\nwait 63\nup 15 25\nfocus off\nfocus on\n"
        "wait 900\nkey esc\nwait 500\nquit\n");
    EXPECT_EQ(game.calls,
        (std::vector<std::string> { "move 10 20", "down 11 21", "move 15 25", "up 15 25", "inspector", "focus off",
            "focus on", "esc", "close" }));
    // What it writes is a script the harness reads.
    const ParsedScript parsed = ParseScript(out.str());
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    EXPECT_EQ(parsed.commands.size(), 12u);
}

TEST(SessionRecorder, AGameThatEndsItselfGetsItsLastWaitAndQuit)
{
    platform::VirtualClock clock;
    CallLog game;
    std::ostringstream out;
    SessionRecorder recorder(game, out, clock, 1);
    recorder.OnMouseDown(1, 2);
    clock.SetNowMs(70); // a timer ended the game here
    recorder.Finish();
    recorder.Finish();
    EXPECT_EQ(Body(out.str()), "down 1 2\nwait 70\nquit\n");
}

// A session recorded through the game's own input, on a copy of the demo,
// replayed by the harness on a second copy: the same saved game, byte for byte.
TEST(SessionRecorder, ReplayOnAFreshCopyWritesTheSameSavedGame)
{
    ResetGameGlobals();
    test::DemoGameFolder played;
    std::ostringstream script, out, err;
    {
        HeadlessHarness harness({ .gameDir = played.Root(), .seed = 99 }, out, err);
        ASSERT_TRUE(harness.Start());
        GameInput input;
        SessionRecorder recorder(input, script, harness.Clock(), 99);
        auto pass = [&](std::uint64_t ms) {
            ScriptCommand wait;
            wait.verb = ScriptVerb::Wait;
            wait.ms = ms;
            harness.Run(wait, "played");
        };
        // The intro, the hall, the tool room and its box of bandages, the
        // bandage from the tool bar, the way back, and the exit question's yes.
        const struct {
            std::uint64_t before;
            int x, y;
        } clicks[] = { { 1213, 400, 246 }, { 2047, 164, 330 }, { 1501, 380, 232 }, { 977, 270, 540 },
            { 1333, 66, 330 }, { 1800, 321, 332 } };
        for (const auto& click : clicks) {
            pass(click.before / 2);
            recorder.OnMouseMove(click.x - 7, click.y + 3);
            pass(click.before - click.before / 2);
            if (&click == &clicks[5]) {
                recorder.OnEscape();
                pass(400);
            }
            recorder.OnMouseDown(click.x, click.y);
            if (ShutDownRequested())
                break;
            pass(30);
            recorder.OnMouseUp(click.x, click.y);
        }
        pass(0); // the shut-down the yes asked for runs between handlers
        EXPECT_FALSE(harness.GameRunning());
        recorder.Finish();
    }
    ASSERT_EQ(played.Read("GameRunning.txt"), "Off\r\n") << script.str();
    const std::string userdata = played.Read("userdata.txt");
    const std::string help = played.Read("HelpSys.txt");

    ResetGameGlobals();
    test::DemoGameFolder fresh;
    HeadlessHarness replay({ .gameDir = fresh.Root(), .seed = 99 }, out, err);
    EXPECT_EQ(replay.RunScript(script.str(), "recorded"), kHarnessOk) << err.str();
    EXPECT_EQ(fresh.Read("userdata.txt"), userdata);
    EXPECT_EQ(fresh.Read("HelpSys.txt"), help);
    EXPECT_NE(userdata.find("floor1emptyroom1"), std::string::npos) << userdata;
    EXPECT_EQ(err.str(), "");
    ResetGameGlobals();
}

// The launch windows as the desktop passes their input on: the recorder hears
// each event first, with whether the window is the harness's front one, then
// the window takes it. Replayed with --launch on a fresh copy, the script
// makes the same choices and the same saved files.
TEST(SessionRecorder, LaunchWindowsReplayWithTheLaunchOption)
{
    ResetGameGlobals();
    test::DemoGameFolder played;
    std::ostringstream script, out, err;
    {
        HeadlessHarness harness({ .gameDir = played.Root(), .seed = 5, .launch = true }, out, err);
        ASSERT_TRUE(harness.Start());
        GameInput input;
        SessionRecorder recorder(input, script, harness.Clock(), 5, SessionRecorder::Start::LaunchWindows);
        EXPECT_NE(script.str().find("--headless --launch --seed 5 "), std::string::npos) << script.str();
        auto pass = [&](std::uint64_t ms) {
            ScriptCommand wait;
            wait.verb = ScriptVerb::Wait;
            wait.ms = ms;
            harness.Run(wait, "played");
        };
        using Input = DialogWindows::Input;
        auto event = [&](const std::string& name, Input what, int x, int y) {
            // OK starts the game as the button goes down; the windowed game
            // records nothing of the launch windows from then on.
            if (!harness.Launch())
                return;
            DialogWindows& windows = harness.Launch()->Windows();
            DialogForm* form = windows.Find(name);
            ASSERT_NE(form, nullptr) << name;
            recorder.OnLaunchWindowInput(form->Name(), form == windows.Front(), what, x, y);
            if (what == Input::MouseDown)
                form->OnMouseDown(x, y);
            else if (what == Input::MouseUp)
                form->OnMouseUp(x, y);
            else if (what == Input::MouseMove)
                form->OnMouseMove(x, y);
            pass(0); // what a click started (a window, the game) happens between handlers
        };
        auto click = [&](const std::string& name, const std::string& control) {
            const platform::Rect bounds = harness.Launch()->Windows().Find(name)->Control(control)->Bounds();
            const int x = bounds.left + bounds.Width() / 2, y = bounds.top + bounds.Height() / 2;
            event(name, Input::MouseMove, x, y);
            pass(120);
            event(name, Input::MouseDown, x, y);
            pass(40);
            event(name, Input::MouseUp, x, y);
        };
        pass(700);
        // Behind the prompt: the harness cannot reach it, and it does nothing.
        event("RoleModel", Input::MouseMove, 20, 30);
        event("RoleModel", Input::MouseDown, 20, 30);
        event("RoleModel", Input::MouseUp, 20, 30);
        click("TollyvanePrompt", "Picture1(1)"); // play: the age question
        pass(300);
        click("frmDifficultyMenu", "optHard");
        click("frmDifficultyMenu", "Picture1(1)"); // OK: the game starts
        ASSERT_TRUE(harness.GameRunning());
        EXPECT_EQ(harness.Launch(), nullptr);
        pass(1500);
        recorder.OnMouseMove(390, 250);
        pass(800);
        recorder.OnCloseRequested();
        if (ShutDownRequested())
            pass(0);
    }
    EXPECT_NE(script.str().find("# down 20 30 in RoleModel, not the front window: not replayed"), std::string::npos)
        << script.str();
    ASSERT_EQ(played.Read("GameRunning.txt"), "Off\r\n") << script.str();
    const char* files[] = { "userdata.txt", "HelpSys.txt", "DifficultyLevel.txt", "DialogMode.txt", "GameMode.txt" };
    std::vector<std::string> written;
    for (const char* file : files)
        written.push_back(played.Read(file));
    EXPECT_EQ(written[2].substr(0, 4), "Hard") << written[2];

    ResetGameGlobals();
    test::DemoGameFolder fresh;
    HeadlessHarness replay({ .gameDir = fresh.Root(), .seed = 5, .launch = true }, out, err);
    EXPECT_EQ(replay.RunScript(script.str(), "recorded"), kHarnessOk) << err.str();
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(fresh.Read(files[i]), written[i]) << files[i];
    EXPECT_EQ(err.str().find("[harness]"), std::string::npos) << err.str();
    ResetGameGlobals();
}

} // namespace
} // namespace bc
