/*
 * Checks the scripts of objects. It covers how a scripts file maps names to sources, global
 * scripts and included files, and how flaws are reported with their file and line. It also covers
 * how Interpret substitutes macros in a statement's argument, and which statements change state,
 * show children or play sounds. BuildWithScripts writes an object under \Info\ward whose parent is
 * a RecordingReceiver, so every message a script sends up is kept in order. Sent clears that
 * record, interprets one statement and returns the last message; "mtp" sends up its first argument
 * word.
 */
#include "audio/SoundState.h"
#include "scene/GameObject.h"
#include "scene/GlobalRegistries.h"
#include "scene/QuestionEntry.h"
#include "scene/ScriptState.h"
#include "support/SceneFixture.h"
#include "support/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

// Script files of objects, the statements and their substitutions, and how scripts start.
namespace bc {
namespace {

using test::ObjectFixture;
using Messages = std::vector<std::string>;

class ScriptsTest : public test::SceneTest {
protected:
    // An object whose parent records the messages that its scripts send up.
    GameObjectPtr BuildWithScripts(const std::string& name, const std::string& type, const std::string& scriptFile,
        std::vector<test::StateFixture> states = { { "default" } })
    {
        ObjectFixture fixture;
        fixture.name = name;
        fixture.type = type;
        fixture.states = std::move(states);
        fixture.scriptFile = scriptFile;
        // The recording parent is handed to Build, so messages sent up from the object reach it.
        return test::Build(test::WriteObject(folder, "\\Info\\ward", fixture), parent);
    }

    // The message that the statement sends up, or "" when it sends none.
    std::string Sent(GameObject& object, const std::string& statement)
    {
        parent->messages.clear();
        bool isValid = false;
        // The flag that Interpret sets is not checked here; only what is sent up counts.
        object.Interpret(statement, false, isValid);
        return parent->messages.empty() ? std::string() : parent->messages.back();
    }

    // Shared by every call of Sent in a test, and Sent clears it each time.
    std::shared_ptr<test::RecordingReceiver> parent = std::make_shared<test::RecordingReceiver>();
};

TEST_F(ScriptsTest, ScriptFileKeysSourcesGlobalsAndIncludes)
{
    // The global script must be registered before the object loads, because the scripts file names
    // it. The <objectname> in its statement becomes the name of whichever object runs it.
    auto shared = std::make_shared<ScriptState>();
    shared->Name("shared");
    shared->Parse({ "mtp said_shared_<objectname>" });
    g_cGlobalScriptStates->Add(shared, "shared");

    test::WriteLines(folder, "\\Info\\ward\\scripts.txt",
        {
            "<objectname>_<objecttype>_wave", "\\Info\\ward\\<objectname>_wave.txt", "-", //
            "globalscript_shared", "ignored", "-",                                          //
            "globalscript_missing", "ignored", "-",                                         //
            "main", "<CurrentDirectory>\\main.txt", "-",                                    //
            "open", "\\Info\\ward\\open.txt", "-",                                          //
        });
    test::WriteLines(folder, "\\Info\\ward\\patient1_wave.txt", { "mtp said_wave" });
    // <CurrentDirectory> stands for the folder of the scripts file, so main includes part.txt
    // beside it. Part's statements run in place of the subscript line.
    test::WriteLines(folder, "\\Info\\ward\\main.txt",
        { "begin", "mtp said_main", "subscript <CurrentDirectory>\\part.txt", "end" });
    // An included file cannot include again: its subscript line is a statement.
    test::WriteLines(folder, "\\Info\\ward\\part.txt", { "mtp said_part", "subscript \\Info\\ward\\main.txt" });
    // A block that is opened and never ended is reported, but the script still runs and sends
    // said_open.
    test::WriteLines(folder, "\\Info\\ward\\open.txt", { "begin", "mtp said_open" });

    GameObjectPtr patient = BuildWithScripts("patient1", "patient", "\\Info\\ward\\scripts.txt");
    // Run in this order: "missing" adds no message, while "main" adds two, the second coming from
    // part.txt.
    for (const char* name : { "patient1_patient_wave", "shared", "missing", "main", "open" })
        patient->RunNamedScript(name);
    EXPECT_EQ(parent->messages,
        (Messages { "said_wave", "said_shared_patient1", "said_main", "said_part", "said_open" }));

    EXPECT_TRUE(Reported("\\Info\\ward\\scripts.txt:7: no global script 'missing'"));
    EXPECT_TRUE(Reported("\\Info\\ward\\open.txt:2: script 'open': a block is still open"));
}

TEST_F(ScriptsTest, FlawsOfAScriptAreReportedWithTheirLines)
{
    // The fourth line, "cut", starts a record that ends before its source line.
    test::WriteLines(folder, "\\Info\\ward\\scripts.txt", { "flawed", "\\Info\\ward\\flawed.txt", "-", "cut" });
    test::WriteLines(folder, "\\Info\\ward\\flawed.txt",
        { "begin", "if action = x", "change", "elseif region = y", "change a", "endif", "end" });
    // Loading alone parses every script and reports the flaws; nothing is run.
    BuildWithScripts("patient1", "patient", "\\Info\\ward\\scripts.txt");
    EXPECT_TRUE(Reported("\\Info\\ward\\flawed.txt:3: script 'flawed': statement 'change' has no argument"));
    EXPECT_TRUE(Reported("\\Info\\ward\\flawed.txt:4: script 'flawed': condition tests 'region'"));
    EXPECT_TRUE(Reported("\\Info\\ward\\scripts.txt:4: script 'cut' has no source line"));
}

TEST_F(ScriptsTest, SubstitutionsInTheArgument)
{
    // The scripts file "nothing" gives no scripts; the three states serve the state macros below.
    GameObjectPtr tool = BuildWithScripts("doortool", "button", "nothing",
        { { "default" }, { "happy-highlight" }, { "better2" } });
    // The forced action sets <curractionstate> to "wave".
    tool->UpdateGameObject(-1, -1, "wave");
    struct Case {
        const char* state;
        const char* statement;
        const char* sent;
    };
    // <incrementstate> gives the next better name (default to better1, better2 to better3), and
    // <currentrootstate> keeps the part before the dash. Verbs match in any case and spaces around
    // words are dropped. An unknown verb or a bare mtp sends nothing.
    const Case cases[] = {
        { "default", "mtp a_<rootobjectname>", "a_door" },
        { "default", "mtp a_<objectname>", "a_doortool" },
        { "default", "mtp a_<objectname>_<rootobjectname>", "a_<objectname>_door" }, // only the first name macro
        { "default", "mtp a_<parentobjectname>", "a_<parentobjectname>" },         // the logic layer has no name
        { "default", "mtp a_<curractionstate>_<objecttype>", "a_wave_button" },
        { "default", "mtp a_<currentregion>", "a_" },
        { "default", "mtp a_<currentstate>_<currentrootstate>", "a_default_<currentrootstate>" },
        { "happy-highlight", "mtp a_<currentrootstate>", "a_happy" },
        { "default", "mtp a_<incrementstate>", "a_better1" },
        { "better2", "mtp a_<incrementstate>", "a_better3" },
        { "happy-highlight", "mtp toobj_doctor_runstate_<currentstate><objectname>",
            "toobj_doctor_runstate_happy-highlightdoortool" },
        { "default", "mtp a_<objectname> b_<objectname>", "a_doortool" }, // later words are ignored
        { "default", "  MTP   spaced  ", "spaced" },
        { "default", "mtp", "" },
        { "default", "wave at everyone", "" },
    };
    for (const Case& c : cases) {
        // Each case first switches to its state, so the state macros read that state.
        tool->ProcessState(c.state);
        EXPECT_EQ(Sent(*tool, c.statement), c.sent) << c.statement;
    }
}

TEST_F(ScriptsTest, ParentNameOfAChildObject)
{
    ObjectFixture child;
    child.name = "knob";
    child.states = { { "default" } };
    ObjectFixture hall = test::ScreenFixture("hall", { test::WriteObject(folder, "\\Info\\hall", child) });
    // The receiver is the screen's parent, so any message the screen passes up is recorded.
    GameObjectPtr screen = test::Build(test::WriteObject(folder, "\\Info\\hall", hall), parent);
    // The hall does not know the verb, so it passes the message up.
    EXPECT_EQ(Sent(*screen->Children().Item(1), "mtp a_<parentobjectname>"), "a_hall");
}

TEST_F(ScriptsTest, StateStatements)
{
    GameObjectPtr tool = BuildWithScripts("doortool", "button", "nothing", { { "default" }, { "open" }, { "wave" } });
    bool isValid = false;
    // "change" switches the state directly.
    tool->Interpret("change open", false, isValid);
    EXPECT_EQ(tool->CurrentState(), "open");
    // "runstate" switches as well and keeps the state it left on the return list.
    tool->Interpret("runstate wave", false, isValid);
    EXPECT_EQ(tool->CurrentState(), "wave");
    EXPECT_EQ(tool->ReturnStates(), (std::vector<std::string> { "open" }));
    // The verb matches in any case, but a state that does not exist leaves the current one in
    // place.
    tool->Interpret("Change nowhere", false, isValid);
    EXPECT_EQ(tool->CurrentState(), "wave");
}

TEST_F(ScriptsTest, ShowTypeStatementShowsChildrenOfTheType)
{
    ObjectFixture child;
    child.name = "ok";
    child.states = { { "default" } };
    // The child hides itself through its preferences and is also listed hidden in the hall's
    // children file.
    child.preferences = "visible_off";
    ObjectFixture hall = test::ScreenFixture("hall", { test::WriteObject(folder, "\\Info\\hall", child) + " visible_off" });
    GameObjectPtr screen = test::Build(test::WriteObject(folder, "\\Info\\hall", hall), parent);
    GameObject& ok = *screen->Children().Item(1);
    ASSERT_FALSE(ok.Visible());
    bool isValid = false;
    // showtype_ shows the children of the named type; "ok", written with no type of its own, is
    // shown by showtype_button. The screen handles the statement, so nothing is sent up.
    screen->Interpret("showtype_button", false, isValid);
    EXPECT_TRUE(ok.Visible());
    EXPECT_TRUE(parent->messages.empty());
}

TEST_F(ScriptsTest, RunSoundWithThePuzzleStateUsesTheQuestionEntries)
{
    // Puts sounds on the virtual game clock, so their playing time passes only through Advance.
    test::GameTimeScope time;
    std::filesystem::copy_file(test::SoundFixture("tone1s.wma"), folder.Root() / "chime.wma");
    auto chime = std::make_shared<SoundState>();
    chime->Name("chime");
    chime->Initialize(folder.Full("\\chime.wma"), true);
    chime->LoadSound(); // loaded and not played: it counts as playing until it has played to its end
    g_cGlobalSoundStates->Add(chime, "chime");

    GameObjectPtr piece = BuildWithScripts("piece", "button", "nothing");
    PuzzlePieceMemento info;
    info.m_strState = "Solved";
    // <puzzlestate> reads the state held in this puzzle piece info.
    piece->PuzzlePieceInfo(info);
    bool isValid = false;

    // With no entries (as in the game) nothing plays.
    piece->Interpret("runsound <puzzlestate>", false, isValid);
    time.Advance(2.0);
    EXPECT_TRUE(chime->IsPlaying()); // never played, so not played to its end

    // Entries pair a state with a sound name. "solved" matches the piece's "Solved" in spite of
    // case and names chime, so chime is played and has ended two seconds later.
    g_cQuestionEntries = { { "other", "nothing" }, { "solved", "chime" }, { "solved", "missing" } };
    piece->Interpret("runsound <puzzlestate>", false, isValid);
    time.Advance(2.0);
    EXPECT_FALSE(chime->IsPlaying()); // played to its end
}

TEST_F(ScriptsTest, StateScriptRunsWithTheActionAndNamedScriptsWithNothing)
{
    test::WriteLines(folder, "\\Info\\ward\\scripts.txt", { "react", "\\Info\\ward\\react.txt", "-" });
    test::WriteLines(folder, "\\Info\\ward\\react.txt", { "mtp got_<curractionstate>" });
    // The third field of a state names its script: "react" for default, "nothing" for quiet, and
    // for lost "absent", which the scripts file does not list.
    GameObjectPtr tool = BuildWithScripts("tool", "button", "\\Info\\ward\\scripts.txt",
        { { "default", "nothing", "react" }, { "quiet", "nothing", "nothing" }, { "lost", "nothing", "absent" } });

    // In the default state the forced poke runs react, with <curractionstate> set to "poke".
    tool->UpdateGameObject(-1, -1, "poke");
    // Run by name, react still reads "poke", the last action; the name "nothing" runs no script.
    tool->RunNamedScript("react");
    tool->RunNamedScript("nothing");
    tool->ProcessState("quiet");
    tool->UpdateGameObject(-1, -1, "poke");
    tool->ProcessState("lost");
    tool->UpdateGameObject(-1, -1, "poke");
    // Only these two arrive: the quiet state runs no script, and the lost state's absent script
    // sends nothing.
    EXPECT_EQ(parent->messages, (Messages { "got_poke", "got_poke" }));
}

} // namespace
} // namespace bc
