/*
 * Writes small game folders and checks what loading and running them gives. Each object is a
 * descriptor, a data file and its states, animation, frames and sounds files. The tests cover
 * children and global objects shared across screens, animations and temporary states on the
 * virtual clock, shared sound players, preference words, the frame-line grammar, object size,
 * error reports, registries, the type table and pictures on both drawing paths. Build creates an
 * object from a descriptor path under g_strGamePath, with a RecordingParent at the top to catch
 * messages sent up. Advance moves the virtual clock, and timers fire as it moves, which keeps
 * frame sequences exact.
 */
#include "audio/SoundState.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/AnimationState.h"
#include "scene/GameObject.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "support/SceneFolderFixture.h"

#include <gtest/gtest.h>

// Game objects built from small game folders: loading, children, global
// objects, states with sounds, animations on the virtual clock, release.
namespace bc {
namespace {

using test::Lines;

// Records every message that reaches the top of a tree.
struct RecordingParent : MessageReceiver {
    // Keeps the message and leaves the handled flag untouched.
    void HandleMessage(const std::string& message, GameObject*, bool, bool&) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// Gives one name per running frame set, joined by commas: "a,x" means one set shows a and the
// other shows x.
std::string FrameNames(const GameObject& object)
{
    std::string names;
    for (const auto& frame : object.CurrentFrames())
        names += (names.empty() ? "" : ",") + frame->Name;
    return names;
}

class GameObjectTest : public test::SceneFixture {
protected:
    GameObjectPtr Build(const std::string& descriptor)
    {
        // Descriptor paths are written from the game root, which g_strGamePath prefixes.
        return CreateGameObject(g_strGamePath + descriptor, 0, parent);
    }

    // An object folder: descriptor, data file, and the given state, animation,
    // frame and sound lines ("" leaves the file out as "nothing").
    void WriteObject(const std::string& folderName, const std::string& type, const std::string& name,
        std::initializer_list<std::string_view> states, std::initializer_list<std::string_view> animation,
        std::initializer_list<std::string_view> frames, std::initializer_list<std::string_view> sounds,
        const std::string& children = "nothing", const std::string& preferences = "")
    {
        // Descriptor lines: type, name, four "0" numbers, the data file, the children line and the
        // preferences line.
        const std::string dir = "Info/Objects/" + folderName + "/";
        WriteLines(dir + name + ".txt", { type, name, "0", "0", "0", "0", "<CurrentDirectory>\\data.txt", children, preferences });
        // The data file lists the states, animation and sounds files, then "nothing" for one more
        // entry and the closing "end of data". The frames file is not listed here, because the
        // animation file names it.
        WriteLines(dir + "data.txt", {
            states.size() ? "<CurrentDirectory>\\states.txt" : "nothing",
            animation.size() ? "<CurrentDirectory>\\anim.txt" : "nothing",
            sounds.size() ? "<CurrentDirectory>\\sounds.txt" : "nothing",
            "nothing", "end of data" });
        // Each file is written only when it has lines, matching the "nothing" entries above.
        if (states.size())
            WriteLines(dir + "states.txt", states);
        if (animation.size())
            WriteLines(dir + "anim.txt", animation);
        if (frames.size())
            WriteLines(dir + "frames.txt", frames);
        if (sounds.size())
            WriteLines(dir + "sounds.txt", sounds);
    }

    // Sits at the top of every tree the fixture builds; tests clear its record when they need a
    // fresh count.
    std::shared_ptr<RecordingParent> parent = std::make_shared<RecordingParent>();
};

// Frame records: name, region, x line, y line, texture x, texture y, width, height, spare.
#define FRAME(name, x, y, tx, w, h) name, "nothing", x, y, tx, "0", w, h, "-"

TEST_F(GameObjectTest, ScreenWithChildrenAndSharedGlobalObjectLivesThroughItsWholeCycle)
{
    // The star's 20 x 10 picture is cut into two 10 x 10 frames, and the looping "twinkle"
    // animation alternates them every 100 ms.
    WritePicture("Info/Objects/star/star.bmp", 20, 10, 0xFFFF00);
    // State records take six lines: name, sound, animation, then "nothing" and two "-". An
    // animation file starts with the picture and the frames file. Its records then hold a name, an
    // interval in ms, a loop mode, "nothing", one line of frame names per frame set, and
    // "statedone".
    WriteObject("star", "button", "star", { "default", "nothing", "twinkle", "nothing", "-", "-" },
        { "<CurrentDirectory>\\star.bmp", "<CurrentDirectory>\\frames.txt", "twinkle", "100", "loop", "nothing", "s1 s2", "statedone" },
        { FRAME("s1", "stable", "stable", "0", "10", "10"), FRAME("s2", "stable", "stable", "10", "10", "10") }, {});
    // Lists the descriptors that are loaded as global objects.
    WriteLines("Info/globalgameobjects.txt", { "\\Info\\Objects\\star\\star.txt" });

    WritePicture("Info/Objects/door/door.bmp", 90, 40, 0x804020);
    // The sound is copied under .wma, while the sounds file names creak.wav.
    CopySound("tone1s.wma", "Info/Objects/door/creak.wma");
    // The door's open state plays creak and runs the three-frame "opening" animation once.
    WriteObject("door", "button", "door",
        { "default", "nothing", "closed", "nothing", "-", "-", "open", "creak", "opening", "nothing", "-", "-" },
        { "<CurrentDirectory>\\door.bmp", "<CurrentDirectory>\\frames.txt",
            "closed", "100", "nonloop", "nothing", "o1", "statedone",
            "opening", "100", "nonloop", "nothing", "o1 o2 o3", "statedone" },
        { FRAME("o1", "stable", "stable", "0", "30", "40"), FRAME("o2", "stable", "stable", "30", "30", "40"),
            FRAME("o3", "stable", "stable", "60", "30", "40") },
        { "creak", "<CurrentDirectory>\\creak.wav", "nonloop", "nothing" });

    // Both rooms list the same three children: the door placed at (5, 7), the global star, and a
    // descriptor path that does not exist.
    for (std::string room : { "hall", "kitchen" }) {
        WriteObject(room, "hall", room, { "default", "nothing", "nothing", "nothing", "-", "-" }, {}, {}, {},
            "\\Info\\Objects\\" + room + "\\children.txt");
        WriteLines("Info/Objects/" + room + "/children.txt",
            { "\\Info\\Objects\\door\\door.txt xpos_5 ypos_7", "GlobalObject_star state_default", "\\Info\\Objects\\nowhere\\x.txt" });
    }

    LoadGlobalObjects(0, parent);
    // Global objects are found by name in any case.
    GameObjectPtr star = GetGlobalObject("STAR");
    ASSERT_TRUE(star);

    GameObjectPtr hall = Build("\\Info\\Objects\\hall\\hall.txt");
    ASSERT_TRUE(hall);
    // A hall has no frames, yet it takes a size of 800 x 600.
    EXPECT_EQ(hall->width(), 800);
    EXPECT_EQ(hall->height(), 600);
    // The line naming the absent descriptor is dropped, which leaves two children.
    ASSERT_EQ(hall->Children().Count(), 2u);
    GameObjectPtr door = *hall->Children().Find("door");
    EXPECT_EQ(door->xpos(), 5);
    EXPECT_EQ(door->ypos(), 7);
    // The width of 30 comes from o1, the door's first frame.
    EXPECT_EQ(door->width(), 30);
    EXPECT_EQ(door->CurrentState(), "default");
    // The child in the hall is the global object itself, not a copy.
    EXPECT_EQ(hall->Children().Item(2), star);
    // The line naming a missing descriptor showed the missing-file message and was skipped.
    ASSERT_EQ(platform::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(platform::ShownMessageBoxes()[0].text.find("not found"), std::string::npos);

    // Turning the hall on also turns on its children.
    hall->TurnOn();
    EXPECT_TRUE(door->ObjectOn());
    EXPECT_EQ(FrameNames(*door), "o1");
    EXPECT_EQ(door->TimerID(), 0); // one frame: no timer
    EXPECT_NE(star->TimerID(), 0);
    EXPECT_EQ(FrameNames(*star), "s1");
    // Each 100 ms step moves the looping star to its next frame, wrapping from s2 back to s1.
    Advance(100);
    EXPECT_EQ(FrameNames(*star), "s2");
    Advance(100);
    EXPECT_EQ(FrameNames(*star), "s1");

    // The new animation starts at o1 and only now needs a timer, as it has three frames.
    door->ProcessState("open");
    EXPECT_EQ(FrameNames(*door), "o1");
    EXPECT_NE(door->TimerID(), 0);
    SoundState* creak = door->QuerySoundState("creak");
    ASSERT_TRUE(creak);
    EXPECT_TRUE(creak->Playable()); // creak.wav was taken as creak.wma
    Advance(100);
    EXPECT_EQ(FrameNames(*door), "o2");
    Advance(100);
    EXPECT_EQ(FrameNames(*door), "o3");
    EXPECT_EQ(door->TimerID(), 0); // done at the step that shows the last frame
    // Later time changes nothing: the nonloop animation holds its last frame.
    Advance(500);
    EXPECT_EQ(FrameNames(*door), "o3");

    // The kitchen gets its own door but shares the one star.
    GameObjectPtr kitchen = Build("\\Info\\Objects\\kitchen\\kitchen.txt");
    ASSERT_TRUE(kitchen);
    EXPECT_EQ(*kitchen->Children().Find("star"), star);
    EXPECT_NE(*kitchen->Children().Find("door"), door);

    // Turning the hall off reaches the shared star too and stops its timer.
    hall->TurnOff();
    EXPECT_FALSE(star->ObjectOn());
    EXPECT_EQ(star->TimerID(), 0);
    // Releasing the hall empties its children and theirs and drops the door's sounds. The star
    // keeps its frames for the kitchen.
    hall->Release(false);
    EXPECT_EQ(hall->Children().Count(), 0u);
    EXPECT_EQ(door->Children().Count(), 0u);
    EXPECT_EQ(door->QuerySoundState("creak"), nullptr);
    EXPECT_NE(star->QueryFrameState("s1"), nullptr) << "a global object survives the screens that hold it";

    // The star still runs when the other screen turns on.
    kitchen->TurnOn();
    EXPECT_NE(star->TimerID(), 0);
    kitchen->TurnOff();

    // The global object is released with g_bReleasing set around the call; afterwards its frames
    // are gone.
    g_bReleasing = true;
    star->Release(true);
    g_bReleasing = false;
    EXPECT_EQ(star->QueryFrameState("s1"), nullptr);
}

TEST_F(GameObjectTest, AnimationsAdvanceTogetherMoveAndStopOnTheVirtualClock)
{
    // Frames a, b and c move x by 5 each time they show, b also sets y to 20, and x and y leave
    // the position alone.
    WritePicture("Info/Objects/bird/bird.bmp", 40, 10, 0x3366CC);
    WriteObject("bird", "button", "bird",
        { "default", "nothing", "fly", "nothing", "-", "-", "still", "nothing", "nothing", "nothing", "-", "-",
            "stop", "nothing", "terminate", "nothing", "-", "-" },
        { "<CurrentDirectory>\\bird.bmp", "<CurrentDirectory>\\frames.txt",
            "fly", "50", "loop", "nothing", "a b c", "x y", "statedone" },
        { FRAME("a", "stable+5", "stable", "0", "10", "10"), FRAME("b", "stable+5", "20", "10", "10", "10"),
            FRAME("c", "stable+5", "stable", "20", "10", "10"), FRAME("x", "stable", "stable", "30", "10", "10"),
            FRAME("y", "stable", "stable", "30", "10", "10") },
        {});
    GameObjectPtr bird = Build("\\Info\\Objects\\bird\\bird.txt");
    ASSERT_TRUE(bird);
    bird->TurnOn();
    std::vector<std::string> seen { FrameNames(*bird) };
    // The first frames show at once, so x is already 5 right after turning on.
    std::vector<int> xs { bird->xpos() };
    for (int step = 0; step < 4; ++step) {
        Advance(50);
        seen.push_back(FrameNames(*bird));
        xs.push_back(bird->xpos());
    }
    // The two frame sets, of three and two frames, step together and each loops on its own.
    EXPECT_EQ(seen, (std::vector<std::string> { "a,x", "b,y", "c,x", "a,y", "b,x" }));
    EXPECT_EQ(xs, (std::vector<int> { 5, 10, 15, 20, 25 }));
    // b's absolute y stays, because c and a leave y unchanged.
    EXPECT_EQ(bird->ypos(), 20);

    bird->ProcessState("still"); // "nothing": the animation freezes where it is
    Advance(200);
    EXPECT_EQ(FrameNames(*bird), "b,x");
    // Freezing also removes the timer.
    EXPECT_EQ(bird->TimerID(), 0);
    bird->ProcessState("default"); // the running animation's name: it stays frozen
    EXPECT_EQ(bird->TimerID(), 0);
    bird->TurnOff();
    bird->TurnOn(); // turning on restarts the animation from its first frames
    EXPECT_EQ(FrameNames(*bird), "a,x");
    // "stop" runs the animation "terminate", which halts the running one.
    bird->ProcessState("stop");
    Advance(200);
    EXPECT_EQ(FrameNames(*bird), "a,x");
    // The halted animation keeps its name and its first frames.
    EXPECT_EQ(bird->CurrentAnimation(), "fly");
}

TEST_F(GameObjectTest, TemporaryStatesReturnAndThePatientRule)
{
    WritePicture("Info/Objects/p/p.bmp", 10, 10, 0xFF0000);
    // Each state runs "one", a single frame, or "two", two frames, which end 100 ms after
    // starting.
    std::initializer_list<std::string_view> states = {
        "default", "nothing", "one", "nothing", "-", "-",
        "s", "nothing", "one", "nothing", "-", "-",
        "a", "nothing", "two", "nothing", "-", "-",
        "b", "nothing", "two", "nothing", "-", "-",
        "hurt-owww", "nothing", "two", "nothing", "-", "-" };
    // The preferences line state_s starts the patient in "s".
    WriteObject("p", "patient", "patient1", states,
        { "<CurrentDirectory>\\p.bmp", "<CurrentDirectory>\\frames.txt",
            "one", "100", "nonloop", "nothing", "f", "statedone", "two", "100", "nonloop", "nothing", "f g", "statedone" },
        { FRAME("f", "stable", "stable", "0", "5", "5"), FRAME("g", "stable", "stable", "5", "5", "5") }, {},
        "nothing", "state_s");
    GameObjectPtr patient = Build("\\Info\\Objects\\p\\patient1.txt");
    ASSERT_TRUE(patient);
    patient->TurnOn();
    ASSERT_EQ(patient->CurrentState(), "s");

    patient->RunStateAndReturn("a");
    // b replaces a while a is still running. When b ends 100 ms later, the patient goes back to s,
    // the state before a.
    patient->RunStateAndReturn("b");
    EXPECT_EQ(patient->CurrentState(), "b");
    Advance(100);
    EXPECT_EQ(patient->CurrentState(), "s") << "two runstates in a row return to where the first began";

    patient->RunStateAndReturn("s"); // the current state: nothing happens
    EXPECT_TRUE(patient->ReturnStates().empty());

    patient->RunStateAndReturn("a");
    patient->TurnOff();
    EXPECT_EQ(patient->CurrentState(), "s") << "turning off mid-way goes back";
    patient->TurnOn();

    struct Case {
        const char* difficulty;
        const char* endState;
        std::vector<std::string> messages;
    };
    // A hurt- state applies the patient rule when it ends. On Normal the patient lands in default
    // and asks for a start-over and a reset of the invention type. On Easy it returns to s and
    // only asks to try again.
    const Case cases[] = {
        { "Normal", "default", { "toobj_doctor_runstate_startover", "totype_invention_changestate_default" } },
        { "Easy", "s", { "toobj_doctor_runstate_tryagain" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // g_strDifficulty is global and is set anew for each case.
        g_strDifficulty = c.difficulty;
        // Each case starts from s with an empty record.
        patient->ProcessState("s");
        parent->messages.clear();
        patient->RunStateAndReturn("hurt-owww");
        Advance(100);
        EXPECT_EQ(patient->CurrentState(), c.endState);
        EXPECT_EQ(parent->messages, c.messages);
    }
}

TEST_F(GameObjectTest, SoundsShareTheObjectPlayerAndGlobalSoundsAreShared)
{
    CopySound("tone1s.wma", "Info/Objects/radio/a.wma");
    CopySound("short.wma", "Info/Objects/radio/b.wma");
    CopySound("short.wma", "Info/Sounds/ding.wma");
    // Global sound records: name, path, loop mode, "-". ding.wav is found as ding.wma.
    WriteLines("Info/globalsoundstates.txt", { "ding", "\\Info\\Sounds\\ding.wav", "nonloop", "-" });
    LoadGlobalSoundStates();
    // Sound records hold a name, a path, a loop mode and an option. The name globalsound_ding
    // registers the global ding under "ding", and the path globalsound_ding gives "bell" that same
    // global. The missing file still gives a state, one that cannot play.
    WriteObject("radio", "button", "radio",
        { "default", "nothing", "nothing", "nothing", "-", "-", "first", "a", "nothing", "nothing", "-", "-",
            "second", "b", "nothing", "nothing", "-", "-", "quiet", "nothing", "nothing", "nothing", "-", "-" },
        {}, {},
        { "a", "<CurrentDirectory>\\a.wav", "nonloop", "load_now", "b", "<CurrentDirectory>\\b.wav", "nonloop", "-",
            "globalsound_ding", "x", "-", "-", "bell", "globalsound_ding", "-", "-",
            "missing", "<CurrentDirectory>\\missing.wav", "nonloop", "-" });
    GameObjectPtr radio = Build("\\Info\\Objects\\radio\\radio.txt");
    ASSERT_TRUE(radio);
    radio->TurnOn();
    SoundState* a = radio->QuerySoundState("a");
    SoundState* b = radio->QuerySoundState("b");
    ASSERT_TRUE(a && b);
    // Both names lead to the one registered global sound state.
    EXPECT_EQ(radio->QuerySoundState("ding"), GetGlobalSoundState("ding").get());
    EXPECT_EQ(radio->QuerySoundState("bell"), GetGlobalSoundState("ding").get());
    EXPECT_FALSE(radio->QuerySoundState("missing")->Playable());

    radio->ProcessState("first");
    EXPECT_TRUE(a->IsPlaying());
    radio->ProcessState("second"); // b replaces a in the one player
    Advance(600);
    EXPECT_FALSE(b->IsPlaying()) << "b (0.5 s) has played out";
    EXPECT_FALSE(a->IsPlaying()) << "a shares the player that completed";
    // a starts again in the shared player before being stopped.
    radio->ProcessState("first");
    radio->ProcessState("quiet"); // stops a; nothing new starts
    EXPECT_TRUE(a->IsPlaying()) << "a stopped sound never completes";
    Advance(2000);
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(GameObjectTest, PreferenceLines)
{
    WriteObject("thing", "button", "thing",
        { "default", "nothing", "nothing", "nothing", "-", "-", "other", "nothing", "nothing", "nothing", "-", "-" }, {}, {}, {});
    GameObjectPtr thing = Build("\\Info\\Objects\\thing\\thing.txt");
    ASSERT_TRUE(thing);
    struct Case {
        const char* line;
        bool visibleBefore;
        const char* state;
        bool visible;
        int x;
    };
    const Case cases[] = {
        { "", false, "default", true, 0 },                       // no state word: default; no visible word: visible
        { "state_other visible_off xpos_12", true, "other", false, 12 },
        { "state_default state_other", true, "other", true, 0 }, // the later word wins
        { "visible_maybe", false, "default", false, 0 },         // neither on nor off: unchanged, and counts as given
        { "xpos_ abc state_", true, "default", true, 0 },        // keywords without values are ignored
        { "xpos_twelve", true, "default", true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Visibility and x are reset first, so only the preference line decides them.
        thing->Visible(c.visibleBefore);
        thing->xpos(0);
        thing->ApplyPreferences(c.line);
        EXPECT_EQ(thing->CurrentState(), c.state);
        EXPECT_EQ(thing->Visible(), c.visible);
        EXPECT_EQ(thing->xpos(), c.x);
    }
    // "xpos_" and "state_" report no value; "xpos_twelve" reports that a number was expected.
    EXPECT_NE(Problems().find("no value"), std::string::npos);
    EXPECT_NE(Problems().find("number expected"), std::string::npos);
}

TEST_F(GameObjectTest, FrameLineGrammar)
{
    struct Case {
        const char* x;
        const char* y;
        int screenX, setWidth, screenY, setHeight;
    };
    // "stable" is stored as -1, a number as itself, and "stable + n" as -n. Sums of plain numbers
    // are added, and a backslash or slash sets the frame-set size.
    const Case cases[] = {
        { "stable", "stable", -1, 0, -1, 0 },
        { "120", "-40", 120, 0, -40, 0 },
        { "stable + 5", "stable+3", -5, 0, -3, 0 },
        { "100 + 20", "10+1", 120, 0, 11, 0 },
        { "stable+1", "stable+0", -1, 0, 0, 0 }, // +1 means stable; y "stable+0" is the absolute 0
        { "stable \\ 64", "30/48", -1, 64, 30, 48 },
    };
    std::vector<std::string_view> lines;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        names.push_back("f" + std::to_string(i));
    // Nine lines per frame in the FRAME order, written below with CRLF line ends.
    std::vector<std::string> storage;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        for (std::string line : { names[i], std::string("nothing"), std::string(cases[i].x), std::string(cases[i].y),
                 std::string("0"), std::string("0"), std::string("8"), std::string("8"), std::string("-") })
            storage.push_back(line);
    std::string text;
    for (const std::string& line : storage)
        text += line + "\r\n";
    folder.Write("frames.txt", text);
    GameObject object;
    // A bare GameObject reads the frame file with no descriptor.
    object.LoadFrameFile(g_strGamePath + "\\frames.txt");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].x + std::string(" / ") + cases[i].y);
        const AnimationFrame* frame = object.QueryFrameState(names[i]);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->ScreenX, cases[i].screenX);
        EXPECT_EQ(frame->FrameSetWidth, cases[i].setWidth);
        EXPECT_EQ(frame->ScreenY, cases[i].screenY);
        EXPECT_EQ(frame->FrameSetHeight, cases[i].setHeight);
    }

    // "stable+0" on an x line is refused with its message and the frame stays in place.
    WriteLines("bad.txt", { "z", "nothing", "stable+0", "stable", "0", "0", "8", "8", "-" });
    object.LoadFrameFile(g_strGamePath + "\\bad.txt");
    ASSERT_FALSE(platform::ShownMessageBoxes().empty());
    EXPECT_EQ(platform::ShownMessageBoxes().back().text, "Error: Cannot have the line 'stable+0'");
    EXPECT_EQ(object.QueryFrameState("z")->ScreenX, -1);
}

TEST_F(GameObjectTest, SizeComesFromTheFirstFrame)
{
    struct Case {
        const char* x;
        const char* y;
        int width, height;
    };
    const Case cases[] = {
        { "stable", "stable", 30, 20 },   // no frame-set size: the frame's own
        { "0\\64", "0\\48", 64, 48 },
        { "0\\64", "stable", 64, 0 },     // only one of them given: the other is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // Each case rewrites the 30 x 20 picture and the object's files, then builds the object
        // anew.
        WritePicture("Info/Objects/s/s.bmp", 30, 20, 0x00FF00);
        WriteObject("s", "button", "s", { "default", "nothing", "nothing", "nothing", "-", "-" },
            { "<CurrentDirectory>\\s.bmp", "<CurrentDirectory>\\frames.txt" }, { "f", "nothing", c.x, c.y, "0", "0", "30", "20", "-" }, {});
        GameObjectPtr object = Build("\\Info\\Objects\\s\\s.txt");
        ASSERT_TRUE(object);
        EXPECT_EQ(object->width(), c.width);
        EXPECT_EQ(object->height(), c.height);
    }
}

TEST_F(GameObjectTest, BadDataIsReportedAndSkipped)
{
    WritePicture("Info/Objects/bad/bad.bmp", 8, 8, 0x123456);
    // The default state names the sound "ghost" and the animation "missinganim", neither of which
    // is defined, and "short" ends after one more line. The "run" record has "ten" as its
    // interval, an unknown frame and no "statedone", and the frame "cut" ends after three lines.
    WriteObject("bad", "button", "bad",
        { "default", "ghost", "missinganim", "nothing", "-", "-", "short", "x" },
        { "<CurrentDirectory>\\bad.bmp", "<CurrentDirectory>\\frames.txt", "run", "ten", "loop", "nothing", "f nosuchframe" },
        { "f", "nothing", "stable", "stable", "0", "0", "8", "8", "-", "cut", "nothing", "5" }, {});
    GameObjectPtr object = Build("\\Info\\Objects\\bad\\bad.txt");
    ASSERT_TRUE(object);
    object->TurnOn(); // a state naming a missing sound and animation plays nothing
    Advance(500);
    // The collected reports name each flaw.
    const std::string problems = Problems();
    for (const char* expected : { "cut short", "number expected", "nosuchframe", "statedone" })
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;

    // A misspelt type makes the build fail and is reported by name.
    WriteLines("Info/Objects/t/t.txt", { "doorr", "t", "0", "0", "0", "0", "nothing", "nothing", "" });
    EXPECT_EQ(Build("\\Info\\Objects\\t\\t.txt"), nullptr);
    // A descriptor of only two lines builds nothing.
    WriteLines("Info/Objects/t/short.txt", { "button", "t" });
    EXPECT_EQ(Build("\\Info\\Objects\\t\\short.txt"), nullptr);
    // MakeKindForType returns null for names outside its table.
    for (const char* type : { "playareasquare", "nonsense" })
        EXPECT_EQ(MakeKindForType(type), nullptr);
    EXPECT_NE(Problems().find("unknown type name 'doorr'"), std::string::npos);

    // A children file that names its own object is refused (ObjectFactoryTests has the limits).
    WriteLines("Info/Objects/loop/loop.txt", { "hall", "loop", "0", "0", "0", "0", "nothing", "\\Info\\Objects\\loop\\children.txt", "" });
    WriteLines("Info/Objects/loop/children.txt", { "\\Info\\Objects\\loop\\loop.txt" });
    // The object is still built; only the child line naming itself is refused.
    EXPECT_TRUE(Build("\\Info\\Objects\\loop\\loop.txt"));
    EXPECT_NE(Problems().find("among its own children"), std::string::npos);
}

TEST_F(GameObjectTest, RegistriesAndFactoryTable)
{
    // Type names match in any case, and each of these five gives the same kind of object as
    // button.
    for (const char* type : { "Invention", "invention", "button", "key", "dialog" })
        EXPECT_STREQ(typeid(*MakeKindForType(type)).name(), typeid(*MakeKindForType("button")).name()) << type;
    // "Sky" and "sky" count as one name, so the second record is reported and dropped.
    WriteLines("Info/globalpictures.txt", { "Sky", "\\Info\\sky.bmp", "-", "sky", "\\Info\\sky.bmp", "-" });
    WritePicture("Info/sky.bmp", 4, 4, 0x0000FF);
    LoadGlobalPictures();
    // Lookups ignore case as well.
    ASSERT_NE(GetGlobalPicture("SKY"), nullptr);
    EXPECT_EQ(g_cGlobalPictures->Count(), 1u);
    EXPECT_NE(Problems().find("duplicate registry name 'sky'"), std::string::npos);
    EXPECT_FALSE(GlobalObjectExists("nobody"));
}

TEST_F(GameObjectTest, PicturesOnBothPathsSharedAndRebuiltWhenLost)
{
    WritePicture("Info/Pictures/ball.bmp", 16, 16, 0xFF8000);
    WriteLines("Info/globalpictures.txt", { "ball", "\\Info\\Pictures\\ball.bmp", "-" });
    // Both objects draw from globalpicture_ball and stand at (10, 20).
    for (const char* name : { "one", "two" })
        WriteObject(name, "button", name, { "default", "nothing", "show", "nothing", "-", "-" },
            { "globalpicture_ball", "<CurrentDirectory>\\frames.txt", "show", "100", "nonloop", "nothing", "f", "statedone" },
            { FRAME("f", "stable", "stable", "0", "16", "16") }, {}, "nothing", "xpos_10 ypos_20");
    LoadGlobalPictures();
    GameObjectPtr one = Build("\\Info\\Objects\\one\\one.txt");
    GameObjectPtr two = Build("\\Info\\Objects\\two\\two.txt");
    ASSERT_TRUE(one && two);
    ASSERT_NE(one->PictureSurface(), nullptr);
    // Both objects share the registry's single surface, and PictureName gives the file it was read
    // from.
    EXPECT_EQ(one->PictureSurface(), two->PictureSurface());
    EXPECT_EQ(one->PictureName(), "\\Info\\Pictures\\ball.bmp");
    // On this path no in-memory picture is kept.
    EXPECT_EQ(one->PictureHandle(), nullptr);

    one->TurnOn();
    platform::Surface target(800, 600);
    GetGlobalPicture("ball")->m_ptrPictureDD->MarkLost();
    one->RefreshDirectXDD(target, 0, 0); // the blit finds the picture lost: it is refilled from its file
    EXPECT_FALSE(one->PictureSurface()->IsLost());
    one->RefreshDirectXDD(target, 0, 0);
    // The 16 x 16 frame drawn at (10, 20) covers x 10-25 and y 20-35. (9, 25) lies just left of it
    // and keeps the target's 0.
    EXPECT_EQ(target.GetPixel(15, 25), 0xFF8000u);
    EXPECT_EQ(target.GetPixel(9, 25), 0u);

    g_bDirectDraw = false; // the plain-window path keeps the picture in memory
    WriteObject("three", "button", "three", { "default", "nothing", "show", "nothing", "-", "-" },
        { "globalpicture_ball", "<CurrentDirectory>\\frames.txt", "show", "100", "nonloop", "nothing", "f", "statedone" },
        { FRAME("f", "stable", "stable", "0", "16", "16") }, {});
    GameObjectPtr three = Build("\\Info\\Objects\\three\\three.txt");
    ASSERT_TRUE(three);
    EXPECT_NE(three->PictureHandle(), nullptr);
    EXPECT_EQ(three->PictureSurface(), nullptr);
}

TEST(IncrementStateName, TheBetterChain)
{
    struct Case {
        const char* name;
        const char* next;
    };
    // default in any case becomes better1, and betterN becomes better(N+1) even past 9. Any other
    // name comes back unchanged.
    for (const Case& c : { Case { "default", "better1" }, Case { "DEFAULT", "better1" }, Case { "better3", "better4" },
             Case { "better9", "better10" }, Case { "happy", "happy" }, Case { "betterX", "betterX" } })
        EXPECT_EQ(GameObject::IncrementStateName(c.name), c.next) << c.name;
}

TEST(AnimationState, FrameSetsOfDifferentLengths)
{
    AnimationState state;
    // A nonloop animation with frame sets of three frames and of one frame.
    state.SetLoopState("nonloop");
    state.AddFrameSet({ "a", "b", "c" });
    state.AddFrameSet({ "x" });
    std::vector<std::string> seen;
    // Each pass reads the frame of every set at the current position, then steps.
    while (!state.IsLoopDone()) {
        for (const std::string& name : state.GetCurrAnimationPos())
            seen.push_back(name);
        state.UpdateAnimationPos();
    }
    // The one-frame set shows x at every step, and the loop is done after the longer set's three
    // frames.
    EXPECT_EQ(seen, (std::vector<std::string> { "a", "x", "b", "x", "c", "x" }));
    // The count is the length of the longest set.
    EXPECT_EQ(state.GetNumFrames(), 3);
}

} // namespace
} // namespace bc
