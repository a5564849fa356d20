/*
 * Sandbox that runs one fuzz input through a chosen game file reader. The constructor fills a
 * temporary game folder with a small room, a picture, a tone, scripts and one host descriptor per
 * reader, each routing one file slot to input.txt, and it installs the sandbox clock and timers
 * and silences data reports and message boxes. Run dispatches on the Reader. Object readers build
 * the room and a host and drive states, messages, drawing and pointer sweeps. The other readers
 * decode bitmaps, photos, sounds, registries or scripts directly and check what they produce with
 * BC_VERIFY. After every run ReleaseEverything drops global objects, registries, timers and
 * globals, so each input starts from the same state in the one static sandbox that RunFuzzInput
 * keeps.
 */
#include "FuzzReaders.h"
#include "FuzzSandbox.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/PhotoFile.h"
#include "dialogs/wizard/PhotoCutOut.h"
#include "logic/KindTable.h"
#include "platform/windows/MessageBox.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Verify.h"
#include "scene/BitmapObject.h"
#include "scene/GlobalRegistries.h"
#include "scene/MessageReceiver.h"
#include "scene/ObjectFactory.h"
#include "scene/ScriptState.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/Strings.h"

namespace bc::fuzz {

namespace sandbox {

// Every line, the last included, ends in CRLF: {"a", "b"} gives "a\r\nb\r\n", and an empty list
// gives an empty string.
std::string JoinLines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Nine lines: type, name, four zero lines, the data file, the children file and preferences.
std::string Descriptor(std::string_view type, std::string_view name, std::string_view dataFile,
    std::string_view childrenFile, std::string_view preferences)
{
    return JoinLines({ type, name, "0", "0", "0", "0", dataFile, childrenFile, preferences });
}

// Splits on newlines, trims, skips blank lines, cuts each name to 200 characters and stops after
// 16 names, so one large input cannot make a run long.
std::vector<std::string> InputNames(std::string_view input)
{
    // An input names at most this many states, animations, sounds or frames to try.
    constexpr std::size_t kMaxNames = 16;
    constexpr std::size_t kMaxNameLength = 200;
    std::vector<std::string> names;
    for (const std::string& line : SplitNonEmpty(input, "\n")) {
        std::string name = Trim(line);
        if (name.empty())
            continue;
        names.push_back(name.substr(0, kMaxNameLength));
        if (names.size() == kMaxNames)
            break;
    }
    return names;
}

// If the trimmed first line equals one of the names, ignoring case, the result is that name's
// index and the text after the first newline. Otherwise the index comes from the first byte modulo
// the name count and the content is the whole input. Example: with five names, an input starting
// with byte 65 picks index 0, and an empty input also picks index 0.
NamedInput SplitNamedInput(std::string_view input, std::span<const char* const> names)
{
    const std::size_t lineEnd = input.find('\n');
    const std::string firstLine = Trim(input.substr(0, lineEnd));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualsNoCase(firstLine, names[i]))
            return { i, lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1) };
    return { input.empty() ? 0 : static_cast<unsigned char>(input.front()) % names.size(), input };
}

GameObjectPtr Build(std::string_view descriptor, const std::shared_ptr<MessageReceiver>& parent)
{
    // Descriptors are read from the game folder under the game path, with parent as the receiver
    // of the object's messages.
    return CreateGameObject(g_strGamePath + std::string(kGameFolder) + std::string(descriptor), 0, parent);
}

void SweepPointer(GameObject& root, GameObject& target)
{
    // Corners of the 800x600 screen, a few points inside the small sandbox pictures, and one point
    // just off the screen.
    static constexpr int kPoints[][2] = { { 0, 0 }, { 5, 5 }, { 12, 8 }, { 30, 20 }, { 799, 599 }, { -1, -1 } };
    for (const auto& point : kPoints) {
        for (const char* action : { "handmouseover", "handmouseclick" }) {
            root.UpdateGameObject(point[0], point[1], action);
            root.PeekCurrentState(point[0], point[1], action);
        }
        target.AreWeOnTheObject(point[0], point[1]);
        target.FindRegionAt(point[0], point[1]);
    }
}

void ReleaseTree(const GameObjectPtr& root)
{
    // The tree is turned off before it is released.
    root->TurnOff();
    root->Release(false);
}

} // namespace sandbox

namespace {

using namespace sandbox;

// The children of a screen that get those names.
constexpr std::size_t kMaxTargets = 4;
// Pictures read from inputs are written back and compared up to this size.
constexpr std::int64_t kMaxCheckedPixels = std::int64_t { 1 } << 20;
// Sounds decoded from inputs are cut here, so that one run stays short.
constexpr double kMaxDecodeSeconds = 5.0;

// The order is the index that RegistryFile switches on and that SplitNamedInput returns for
// RunRegistry.
constexpr const char* kRegistryFiles[] = {
    "globalgameobjects.txt", "globalHotspotobjects.txt", "globalpictures.txt",
    "globalsoundstates.txt", "globalscriptstates.txt",
};

// Messages that reach the top of a tree end here.
struct TopOfTree : MessageReceiver {
    // Swallows every message, so objects built with the sandbox's m_top as parent always have a
    // receiver above them.
    void HandleMessage(const std::string&, GameObject*, bool, bool&) override { }
};

// A data file: state, animation, sound state and script files.
std::string DataFile(std::string_view states, std::string_view animation, std::string_view sounds, std::string_view scripts)
{
    return JoinLines({ states, animation, sounds, scripts });
}

// An animation file on the sandbox picture with the given frame file.
std::string AnimationFile(std::string_view picture, std::string_view frames)
{
    return JoinLines({ picture, frames,
        "idle", "100", "loop", "nothing", "f1", "statedone",
        "walk", "40", "loop", "nothing", "f1 f2", "f3", "statedone",
        "once", "30", "nonloop", "nothing", "f1 f2 f3", "statedone" });
}

// Frame records: name, region file, x line, y line, texture x, texture y,
// width, height, spare. regions names the region file of f1 and f2.
std::string FrameFile(std::string_view regions)
{
    return JoinLines({
        "f1", regions, "stable", "stable", "0", "0", "16", "24", "-",
        "f2", regions, "10\\32", "stable+4", "16", "0", "16", "24", "-",
        "f3", "virtual", "4", "2", "32", "0", "16", "24", "-" });
}

// Default content of each registry file by its index in kRegistryFiles; the default case serves
// index 4, the script registry. Each entry refers to files the constructor writes under
// \Info\Fuzz\.
std::string RegistryFile(std::size_t index)
{
    switch (index) {
    case 0: return JoinLines({ "\\Info\\Fuzz\\globe.txt" });
    case 1: return JoinLines({ "\\Info\\Fuzz\\spot.txt" });
    case 2: return JoinLines({ "pic", "\\Info\\Fuzz\\pic.bmp", "-" });
    case 3: return JoinLines({ "chime", "\\Info\\Fuzz\\tone.wav", "nonloop", "-" });
    default: return JoinLines({ "greet", "\\Info\\Fuzz\\script.txt", "-" });
    }
}

// Appends the low size bytes of value, least significant first: 0x1234 with size 2 gives 0x34 then
// 0x12.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A fifth of a second of a square wave, as a plain WAV file (16-bit mono, 8 kHz).
std::string ToneWav()
{
    constexpr std::uint32_t kRate = 8000;
    // 8000 / 5 = 1600 frames, so 3200 bytes of samples.
    constexpr std::uint32_t kFrames = kRate / 5;
    std::string samples;
    for (std::uint32_t i = 0; i < kFrames; ++i)
        AppendLittleEndian(samples, (i / 10) % 2 ? 4000u : static_cast<std::uint16_t>(-4000), 2);
    std::string wav = "RIFF";
    // The RIFF size counts everything after this field: 36 header bytes plus 3200 sample bytes
    // gives 3236.
    AppendLittleEndian(wav, 36 + static_cast<std::uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    AppendLittleEndian(wav, 16, 4);
    AppendLittleEndian(wav, 1, 2); // PCM
    AppendLittleEndian(wav, 1, 2); // mono
    AppendLittleEndian(wav, kRate, 4);
    // Byte rate and block align assume two bytes per mono frame, matching the 16 bits per sample
    // that follow.
    AppendLittleEndian(wav, kRate * 2, 4);
    AppendLittleEndian(wav, 2, 2);
    AppendLittleEndian(wav, 16, 2);
    wav += "data";
    AppendLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
    return wav + samples;
}

// Red, transparent grey and blue thirds, so that hit tests meet every case.
std::string Picture()
{
    // The three 16-pixel columns line up with frames f1, f2 and f3 in FrameFile, whose texture x
    // values are 0, 16 and 32.
    platform::Surface picture(48, 24);
    picture.BltColorFill(platform::Rect { 0, 0, 16, 24 }, 0xFF0000);
    picture.BltColorFill(platform::Rect { 16, 0, 32, 24 }, kTransparentGrey);
    picture.BltColorFill(platform::Rect { 32, 0, 48, 24 }, 0x0000FF);
    return platform::EncodeBitmap24(picture);
}

// The host descriptor that reads the input as the reader's kind of file.
std::string_view HostOf(Reader reader)
{
    // For the descriptor reader the input itself is the host descriptor; every reader not listed
    // falls back to child.txt.
    switch (reader) {
    case Reader::Descriptor: return kInput;
    case Reader::Data: return "datahost.txt";
    case Reader::State: return "statehost.txt";
    case Reader::Animation: return "animhost.txt";
    case Reader::Frame: return "framehost.txt";
    case Reader::Region: return "regionhost.txt";
    case Reader::Script: return "scripthost.txt";
    case Reader::SoundStates: return "soundhost.txt";
    default: return "child.txt";
    }
}

// One string variable named action, the name the sandbox scripts test in their if and elseif
// lines.
KeyedCollection<variable> ActionVariables(const std::string& action)
{
    KeyedCollection<variable> variables;
    variables.Add(variable { "action", action, "string" }, "action");
    return variables;
}

} // namespace

const std::vector<Reader>& AllReaders()
{
    // Built once; this list is the set of readers the fuzzer runs.
    static const std::vector<Reader> readers = { Reader::Descriptor, Reader::Data, Reader::Children, Reader::State,
        Reader::Animation, Reader::Frame, Reader::Region, Reader::Script, Reader::SoundStates, Reader::Registry,
        Reader::Bitmap, Reader::SoundDecode, Reader::ScreenList, Reader::SavedGame, Reader::Settings, Reader::Pens,
        Reader::Formation, Reader::CellFile, Reader::Puzzle,
        Reader::Photo };
    return readers;
}

std::string_view ReaderName(Reader reader)
{
    switch (reader) {
    case Reader::Descriptor: return "descriptor";
    case Reader::Data: return "data";
    case Reader::Children: return "children";
    case Reader::State: return "state";
    case Reader::Animation: return "animation";
    case Reader::Frame: return "frame";
    case Reader::Region: return "region";
    case Reader::Script: return "script";
    case Reader::SoundStates: return "soundstates";
    case Reader::Registry: return "registry";
    case Reader::Bitmap: return "bitmap";
    case Reader::SoundDecode: return "sounddecode";
    case Reader::ScreenList: return "screenlist";
    case Reader::SavedGame: return "savedgame";
    case Reader::Settings: return "settings";
    case Reader::Formation: return "formation";
    case Reader::CellFile: return "cellfile";
    case Reader::Puzzle: return "puzzle";
    case Reader::Photo: return "photo";
    case Reader::Pens: return "pens";
    }
    // Reached only for a value outside the enumerators listed in the switch.
    return "unknown";
}

ReaderSandbox::ReaderSandbox()
    : m_top(std::make_shared<TopOfTree>())
    , m_screen(std::make_unique<platform::Surface>(800, 600))
{
    // The clock and timers are installed before the timers and globals are reset, so the reset
    // happens under the sandbox's own clock and timers.
    UseGameKinds();
    platform::SetGameClock(&m_clock);
    platform::SetTimers(&m_timers);
    ResetGameTimers();
    ResetGameGlobals();
    SetDataReportQuiet(true);
    platform::SetMessageBoxQuiet(true);

    auto write = [&](std::string_view name, const std::string& bytes) {
        m_folder.Write(std::string(kFolder) + std::string(name), bytes);
    };
    write("pic.bmp", Picture());
    write("tone.wma", ToneWav()); // sound files named ".wav" are read as ".wma"
    write("frames.txt", FrameFile("<CurrentDirectory>\\regions.txt"));
    write("regions.txt", JoinLines({ "door", "0", "0", "8", "12", "knob", "4", "4", "12", "20" }));
    write("anim.txt", AnimationFile("<CurrentDirectory>\\pic.bmp", "<CurrentDirectory>\\frames.txt"));
    write("globalanim.txt", AnimationFile("globalpicture_pic", "<CurrentDirectory>\\frames.txt"));
    // Records of six lines each; the sound states tone and loud come from sounds.txt, chime from
    // the global sound registry, and greet is the global script.
    write("states.txt", JoinLines({ "default", "nothing", "idle", "default", "-", "-",
                            "walk", "tone", "walk", "default", "-", "-",
                            "once", "chime", "once", "nothing", "-", "-",
                            "better1", "loud", "idle", "greet", "-", "-" }));
    write("sounds.txt", JoinLines({ "tone", "<CurrentDirectory>\\tone.wav", "nonloop", "nothing",
                            "loud", "<CurrentDirectory>\\tone.wav", "loop", "load_yes",
                            "globalsound_chime", "nothing", "nonloop", "nothing" }));
    write("script.txt", JoinLines({ "begin", "if action = *mouseclick", "mtp toobj_child_changestate_walk",
                            "runstate once", "elseif action = door*", "change walk", "else", "runsound tone",
                            "endif", "end" }));
    write("scripts.txt", JoinLines({ "default", "<CurrentDirectory>\\script.txt", "-",
                             "globalscript_greet", "nothing", "-" }));
    write("data.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\anim.txt",
                          "<CurrentDirectory>\\sounds.txt", "<CurrentDirectory>\\scripts.txt"));
    write("globedata.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\globalanim.txt",
                               "<CurrentDirectory>\\sounds.txt", "nothing"));
    write("child.txt", Descriptor("button", "child", "<CurrentDirectory>\\data.txt", "nothing"));
    write("globe.txt", Descriptor("button", "globe", "<CurrentDirectory>\\globedata.txt", "nothing"));
    write("spot.txt", Descriptor("key", "spot", "<CurrentDirectory>\\data.txt", "nothing", "visible_off"));
    write("roomchildren.txt", JoinLines({ "\\Info\\Fuzz\\child.txt xpos_10 ypos_5",
                                  "GlobalObject_globe state_walk visible_on" }));
    write("room.txt", Descriptor("hall", "room", "nothing", "<CurrentDirectory>\\roomchildren.txt"));
    // An empty input file, so hosts that name input.txt always have a file until a run writes the
    // real input.
    write(kInput, "");

    // One host per reader: an object that reads the input as that kind of file.
    write("datahost.txt", Descriptor("button", "host", "<CurrentDirectory>\\input.txt", "nothing"));
    // Each host reaches the input through one slot: this room's children file, a data file's
    // states, animation, scripts or sounds slot, or, for frames and regions, one or two animation
    // and frame levels further down.
    write("childhost.txt", Descriptor("hall", "room", "nothing", "<CurrentDirectory>\\input.txt"));
    write("statehost.txt", Descriptor("button", "host", "<CurrentDirectory>\\statedata.txt", "nothing"));
    write("statedata.txt", DataFile("<CurrentDirectory>\\input.txt", "<CurrentDirectory>\\anim.txt",
                               "<CurrentDirectory>\\sounds.txt", "<CurrentDirectory>\\scripts.txt"));
    write("animhost.txt", Descriptor("button", "host", "<CurrentDirectory>\\animdata.txt", "nothing"));
    write("animdata.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\input.txt",
                              "<CurrentDirectory>\\sounds.txt", "nothing"));
    write("framehost.txt", Descriptor("button", "host", "<CurrentDirectory>\\framedata.txt", "nothing"));
    write("framedata.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\frameanim.txt", "nothing", "nothing"));
    write("frameanim.txt", AnimationFile("<CurrentDirectory>\\pic.bmp", "<CurrentDirectory>\\input.txt"));
    write("regionhost.txt", Descriptor("button", "host", "<CurrentDirectory>\\regiondata.txt", "nothing"));
    write("regiondata.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\regionanim.txt",
                                "nothing", "<CurrentDirectory>\\scripts.txt"));
    write("regionanim.txt", AnimationFile("<CurrentDirectory>\\pic.bmp", "<CurrentDirectory>\\regionframes.txt"));
    write("regionframes.txt", FrameFile("<CurrentDirectory>\\input.txt"));
    write("scripthost.txt", Descriptor("button", "host", "<CurrentDirectory>\\scriptdata.txt", "nothing"));
    write("scriptdata.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\anim.txt",
                                "<CurrentDirectory>\\sounds.txt", "<CurrentDirectory>\\scriptlist.txt"));
    write("scriptlist.txt", JoinLines({ "default", "<CurrentDirectory>\\input.txt", "-",
                                "globalscript_greet", "nothing", "-" }));
    write("soundhost.txt", Descriptor("button", "host", "<CurrentDirectory>\\sounddata.txt", "nothing"));
    write("sounddata.txt", DataFile("<CurrentDirectory>\\states.txt", "<CurrentDirectory>\\anim.txt",
                               "<CurrentDirectory>\\input.txt", "nothing"));

    // Registry files go under Info/ rather than kFolder; RunRegistry overwrites one of them and
    // restores it afterwards.
    for (std::size_t i = 0; i < std::size(kRegistryFiles); ++i)
        m_folder.Write(std::string("Info/") + kRegistryFiles[i], RegistryFile(i));
    WriteGameFiles();
}

ReaderSandbox::~ReaderSandbox()
{
    // Released while the sandbox timers and clock are still installed, then the hooks are removed
    // and reporting is turned back on.
    ReleaseEverything();
    platform::SetTimers(nullptr);
    platform::SetGameClock(nullptr);
    SetDataReportQuiet(false);
    platform::SetMessageBoxQuiet(false);
}

void ReaderSandbox::Run(Reader reader, std::string_view input)
{
    switch (reader) {
    case Reader::Script: RunScriptSource(input); break;
    case Reader::Registry: RunRegistry(input); break;
    case Reader::Bitmap: RunBitmap(input); break;
    case Reader::SoundDecode: RunSoundDecode(input); break;
    case Reader::ScreenList: RunScreenList(input); break;
    case Reader::SavedGame: RunSavedGame(input); break;
    case Reader::Settings: RunSettings(input); break;
    case Reader::Formation: RunFormation(input); break;
    case Reader::CellFile: RunCellFile(input); break;
    case Reader::Puzzle: RunPuzzle(input); break;
    case Reader::Photo: RunPhoto(input); break;
    case Reader::Pens: RunPens(input); break;
    default: RunObjectReader(reader, input); break;
    }
    // Always runs after the reader, whichever path it took, so no objects, timers or globals carry
    // over to the next input.
    ReleaseEverything();
}

void ReaderSandbox::LoadGlobals()
{
    // Registries are created first. Sounds, scripts and pictures are loaded before the global
    // objects, whose files name them as globalsound_, globalscript_ and globalpicture_ entries.
    CreateGlobalRegistries();
    LoadGlobalSoundStates();
    LoadGlobalScripts();
    LoadGlobalPictures();
    LoadGlobalObjects(0, m_top);
    LoadGlobalHotspotObjects(0, m_top);
}

void ReaderSandbox::ReleaseEverything()
{
    if (g_cGlobalObjects) {
        // The flag is set before releasing, and the loop runs over a snapshot, so releases that
        // change g_cGlobalObjects do not disturb the iteration.
        g_bReleasing = true;
        for (const GameObjectPtr& object : g_cGlobalObjects->Snapshot())
            object->Release(true);
    }
    DropGlobalRegistries();
    m_timers.KillAllTimers();
    ResetGameTimers();
    ResetGameGlobals();
    ClearDataProblems();
    platform::ClearShownMessageBoxes();
}

void ReaderSandbox::Draw(GameObject& root)
{
    // Both drawing entry points are exercised onto the same 800x600 screen at the origin.
    root.RefreshDirectXDD(*m_screen, 0, 0);
    root.Refresh(*m_screen, 0, 0);
}

void ReaderSandbox::Advance(std::uint64_t ms)
{
    // Moves the sandbox clock forward through m_timers; this is the only way time passes in a run.
    m_timers.AdvanceMs(m_clock, ms);
}

void ReaderSandbox::RunObjectReader(Reader reader, std::string_view input)
{
    m_folder.Write(std::string(kFolder) + std::string(kInput), input);
    const std::vector<std::string> names = InputNames(input);
    // Pictures, hit tests and drawing differ between the two display paths.
    const bool bothPaths = reader == Reader::Animation || reader == Reader::Frame || reader == Reader::Region;
    for (bool directDraw : { true, false }) {
        if (!directDraw && !bothPaths)
            break;
        // Each pass starts from released globals, so the second pass does not see objects left by
        // the first.
        ReleaseEverything();
        g_bDirectDraw = directDraw;
        LoadGlobals();

        // For the children reader the room itself reads the input as its children list and has no
        // host; every other reader builds room.txt and adds the host to it.
        GameObjectPtr room = Build(reader == Reader::Children ? "childhost.txt" : "room.txt", m_top);
        GameObjectPtr host = reader == Reader::Children ? nullptr : Build(HostOf(reader), m_top);
        // A room that fails to build skips the rest of the pass, and a host that was built is
        // released rather than leaked.
        if (!room) {
            if (host)
                host->Release(false);
            continue;
        }
        if (host)
            room->AddChildObject(host);
        // Example: a children input that yields six children keeps the first four, and with the
        // room appended there are five targets.
        std::vector<GameObjectPtr> targets = host ? std::vector<GameObjectPtr> { host } : room->Children().Snapshot();
        if (targets.size() > kMaxTargets)
            targets.resize(kMaxTargets);
        targets.push_back(room);

        room->TurnOn();
        Advance(120);
        // Every name is tried on every target as a state, an animation state, a sound state, a
        // frame and a runstate_ and runscript_ message, with 40 ms of timers after each name.
        for (const std::string& name : names) {
            for (const GameObjectPtr& target : targets) {
                target->ProcessState(name);
                target->ChangeAnimationState(name);
                target->ChangeSoundState(name);
                if (std::unique_ptr<BitmapObject> copy = target->GetFrameAsObject(name))
                    copy->GetPixelRGB(0, 0);
                bool isValid = false;
                target->HandleMessage("runstate_" + name, nullptr, false, isValid);
                target->HandleMessage("runscript_" + name, nullptr, false, isValid);
            }
            Advance(40);
        }
        Draw(*room);
        for (const GameObjectPtr& target : targets)
            target->SetCurrentFrames(names);
        Draw(*room);
        // targets.front() is the host, or the room's first child, or the room itself when it has
        // no children.
        SweepPointer(*room, *targets.front());
        ReleaseTree(room);
        if (host) // the room refuses a host named like one of its children
            host->Release(false);
        Advance(10);
    }
}

// Reads the input through ReadScriptSource with includes expanded against the host's current
// directory, prints the parsed script and parses the printout again. Both parses then execute the
// same four actions on the host. A build failure returns before anything is drawn.
void ReaderSandbox::RunScriptSource(std::string_view input)
{
    m_folder.Write(std::string(kFolder) + std::string(kInput), input);
    LoadGlobals();
    GameObjectPtr room = Build("room.txt", m_top);
    GameObjectPtr host = Build(HostOf(Reader::Script), m_top);
    if (!room || !host)
        return;
    room->AddChildObject(host);
    room->TurnOn();

    auto expandInclude = [](const std::string& word, const void* context) {
        // The context is the host pointer passed below as host.get().
        return static_cast<const GameObject*>(context)->LoadCurrentDirectory(word);
    };
    ScriptState script;
    script.Parse(ReadScriptSource(g_strGamePath + std::string(kGameFolder) + std::string(kInput), expandInclude, host.get()));
    std::vector<std::string> printed;
    script.PrintScript(printed);
    ScriptState reparsed;
    reparsed.Parse(printed);
    for (const char* action : { "handmouseclick", "doorhandmouseclick", "handmouseclicknot", "nothing" }) {
        script.Execute(ActionVariables(action), *host);
        reparsed.Execute(ActionVariables(action), *host);
        Advance(20);
    }
    bool isValid = false;
    host->HandleMessage("runscript_default", nullptr, false, isValid);
    SweepPointer(*room, *host);
    ReleaseTree(room);
}

void ReaderSandbox::RunRegistry(std::string_view input)
{
    // The first line names the registry file.
    const auto [index, content] = SplitNamedInput(input, kRegistryFiles);
    const std::string file = std::string("Info/") + kRegistryFiles[index];
    m_folder.Write(file, content);

    LoadGlobals();
    if (GameObjectPtr room = Build("room.txt", m_top)) {
        room->TurnOn();
        Advance(100);
        // Every name from the registry content is run as a state on each of the room's children.
        for (const std::string& name : InputNames(content)) {
            for (const GameObjectPtr& child : room->Children().Snapshot())
                child->ProcessState(name);
            Advance(20);
        }
        Draw(*room);
        ReleaseTree(room);
    }
    ReleaseEverything();
    // Restores the default content, so later inputs for other readers find the registries the
    // constructor wrote.
    m_folder.Write(file, RegistryFile(index));
}

void ReaderSandbox::RunPhoto(std::string_view input)
{
    platform::PhotoResult read = platform::DecodePhoto(input);
    if (!read.Ok())
        return;
    const platform::Surface& photo = read.photo;
    BC_VERIFY(photo.Width() > 0 && photo.Height() > 0);
    BC_VERIFY(std::int64_t { photo.Width() } * photo.Height() <= platform::MaxPhotoPixels);
    // The wizard's work on it: an outline around the middle (and one that
    // reaches past the picture), the face cut out and put on a suit.
    const int w = photo.Width();
    const int h = photo.Height();
    // Four outlines; the last starts at w + 5 and y = -3, outside the picture.
    const photo::OutlineRecord around[] = { { w / 4, h / 4, w / 4, h / 4 }, { 3 * w / 4, h / 3, w / 4, h / 4 },
        { w / 2, h - 1, 3 * w / 4, h / 3 }, { w + 5, -3, w / 2, h - 1 } };
    // points runs from 0 to 4, so the cut-out is tried with no outline, then with each longer
    // prefix of around. Offsets stay small: w % 7 - 3 lies in -3..3 and h % 5 - 2 in -2..2, so a
    // 100-wide picture gives an x offset of -1.
    for (std::size_t points = 0; points <= std::size(around); ++points) {
        const platform::Surface face = photo::CutOutFace(photo, std::span(around, points));
        BC_VERIFY(face.Width() == photo::kFaceSize && face.Height() == photo::kFaceSize);
        const platform::Surface doctor = photo::CompositePicture(&photo, face, w % 7 - 3, h % 5 - 2);
        BC_VERIFY(doctor.Width() == photo::kDoctorWidth && doctor.Height() == photo::kDoctorHeight);
    }
}

void ReaderSandbox::RunBitmap(std::string_view input)
{
    // A decode failure ends the run; only decoded pictures are checked against the size limits and
    // round-tripped.
    platform::BitmapResult decoded = platform::DecodeBitmap(input);
    if (!decoded.Ok())
        return;
    platform::Surface& picture = decoded.surface;
    BC_VERIFY(picture.Width() > 0 && picture.Height() > 0);
    BC_VERIFY(picture.Width() <= platform::MaxBitmapSide && picture.Height() <= platform::MaxBitmapSide);
    BC_VERIFY(std::int64_t { picture.Width() } * picture.Height() <= platform::MaxBitmapPixels);

    // Whatever was read must survive being written and read back unchanged.
    // (Checked on smaller pictures only: a header can claim a huge picture in
    // a few bytes, and three copies of it would slow the fuzzer to a crawl.)
    if (std::int64_t { picture.Width() } * picture.Height() > kMaxCheckedPixels)
        return;
    // The round trip goes through 24-bit encoding, and every row must come back pixel for pixel.
    platform::BitmapResult again = platform::DecodeBitmap(platform::EncodeBitmap24(picture));
    BC_VERIFY(again.Ok());
    BC_VERIFY(again.surface.Width() == picture.Width() && again.surface.Height() == picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        std::span<const platform::Pixel> original = picture.Row(y);
        std::span<const platform::Pixel> copy = again.surface.Row(y);
        BC_VERIFY(std::equal(original.begin(), original.end(), copy.begin(), copy.end()));
    }

    picture.SetColorKey(kTransparentGrey);
    // A colour-keyed stretch into a 64x48 rectangle, then an unkeyed copy at a negative position,
    // partly off the screen.
    m_screen->Blt(platform::Rect { 10, 10, 74, 58 }, picture, picture.Bounds(), platform::ColourKey::Honour);
    m_screen->BltFast(-3, -2, picture, picture.Bounds(), platform::ColourKey::Ignore);
}

void ReaderSandbox::RunSoundDecode(std::string_view input)
{
    // Written with a .wma name, like the sandbox tone, and decoded from the folder with a
    // five-second cut.
    m_folder.Write("decode.wma", input);
    platform::DecodeLimits limits;
    limits.maxSeconds = kMaxDecodeSeconds;
    platform::DecodedSound sound = platform::DecodeSoundFile(m_folder.Root() / "decode.wma", limits);
    // A decode must give either samples or a non-empty error. Samples must fill whole channel
    // frames and last at most one second more than the cut.
    BC_VERIFY(sound.pcm || !sound.error.empty());
    if (sound.pcm) {
        BC_VERIFY(sound.pcm->samples.size() % platform::kMixChannels == 0);
        BC_VERIFY(sound.pcm->Seconds() <= kMaxDecodeSeconds + 1.0);
    }
}

int RunFuzzInput(Reader reader, const std::uint8_t* data, std::size_t size)
{
    // Built once on the first call and reused, so the constructor's folder, hooks and files are
    // shared by every input; Run releases everything after each one. The return value is always 0.
    static ReaderSandbox sandbox;
    sandbox.Run(reader, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

} // namespace bc::fuzz
