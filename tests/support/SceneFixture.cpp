/*
 * Writes small game objects as the CR LF text files a descriptor points to, builds them through
 * CreateGameObject, and resets the game's global state around each test. WriteObject writes the
 * states, frames, region, animation, script and children files first, then the data file that
 * names them (or "nothing"), then the descriptor that names the data file. It returns the
 * descriptor's data path, which is what Build takes. Data paths use backslashes, and Relative
 * turns them into folder-relative paths before TempGameFolder::Write. SetUp and TearDown clear the
 * same registries, timers and data problems, so no test sees another's state.
 */
#include "support/SceneFixture.h"

#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/windows/MessageBox.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "scene/QuestionEntry.h"
#include "scene/SceneReport.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"

namespace bc::test {
namespace {

// Turns a data path into a path relative to the folder root, so "\Info\a.txt" becomes
// "Info/a.txt". Leading slashes are stripped because appending a rooted path with
// std::filesystem's / would replace the root.
std::string Relative(const std::string& dataPath)
{
    std::string relative = dataPath;
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    while (!relative.empty() && relative.front() == '/')
        relative.erase(relative.begin());
    return relative;
}

} // namespace

void WriteLines(const TempGameFolder& folder, const std::string& dataPath, const std::vector<std::string>& lines)
{
    // Every line, the last included, ends with CR LF; an empty list writes an empty file.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    folder.Write(Relative(dataPath), bytes);
}

void WritePicture(const TempGameFolder& folder, const std::string& dataPath, int width, int height, std::uint32_t pixel)
{
    platform::Surface picture(width, height);
    picture.BltColorFill(picture.Bounds(), pixel);
    folder.Write(Relative(dataPath), platform::EncodeBitmap24(picture));
}

std::string WriteObject(const TempGameFolder& folder, const std::string& dir, const ObjectFixture& fixture)
{
    // Every file of the object shares this prefix, so dir "\Info\hall\door" and name "knob" give
    // "\Info\hall\door\knob_states.txt", and so on.
    const std::string base = dir + "\\" + fixture.name;
    auto orNothing = [](bool present, const std::string& path) { return present ? path : std::string("nothing"); };

    std::vector<std::string> states;
    // Each state is six lines in the order name, sound, animation, script, "-", "-", which is not
    // the order of the struct's fields.
    for (const StateFixture& state : fixture.states)
        states.insert(states.end(), { state.name, state.sound, state.animation, state.script, "-", "-" });
    if (!states.empty())
        WriteLines(folder, base + "_states.txt", states);

    // Only picture decides this: when it is "nothing", frames and animations are ignored and no
    // frames or animation file is written.
    const bool animated = !(fixture.picture == "nothing");
    if (animated) {
        std::vector<std::string> frames;
        for (const FrameFixture& frame : fixture.frames) {
            std::string regions = "nothing";
            // A region file is written only when the frame has region lines; otherwise the frame
            // record names "nothing".
            if (!frame.regionLines.empty()) {
                regions = base + "_" + frame.name + "_regions.txt";
                WriteLines(folder, regions, frame.regionLines);
            }
            // Each frame is nine lines: name, region file, x and y lines, texture x and y, width,
            // height, "-".
            frames.insert(frames.end(), { frame.name, regions, frame.xLine, frame.yLine, std::to_string(frame.textureX),
                std::to_string(frame.textureY), std::to_string(frame.width), std::to_string(frame.height), "-" });
        }
        WriteLines(folder, base + "_frames.txt", frames);
        // The file starts with the picture and the frames file. Each animation then adds its name,
        // "100", "loop", "nothing", its frame-set lines and "statedone".
        std::vector<std::string> animation { fixture.picture, base + "_frames.txt" };
        for (const AnimationFixture& state : fixture.animations) {
            animation.insert(animation.end(), { state.name, "100", "loop", "nothing" });
            animation.insert(animation.end(), state.frameSets.begin(), state.frameSets.end());
            animation.push_back("statedone");
        }
        WriteLines(folder, base + "_animation.txt", animation);
    }

    std::vector<std::string> scripts;
    for (const auto& [key, lines] : fixture.scripts) {
        // Each record adds three lines, so scripts.size() / 3 is the record's index: the first
        // source is "_script_0.txt", the second "_script_1.txt".
        const std::string source = base + "_script_" + std::to_string(scripts.size() / 3) + ".txt";
        WriteLines(folder, source, lines);
        scripts.insert(scripts.end(), { key, source, "-" });
    }
    if (!scripts.empty())
        WriteLines(folder, base + "_scripts.txt", scripts);

    if (!fixture.children.empty())
        WriteLines(folder, base + "_children.txt", fixture.children);

    // The five data lines are the states file, the animation file, "nothing", the script file and
    // dataLine5. A non-empty scriptFile takes the fourth line even though the script sources above
    // are still written.
    WriteLines(folder, base + "_data.txt",
        { orNothing(!states.empty(), base + "_states.txt"), orNothing(animated, base + "_animation.txt"), "nothing",
            fixture.scriptFile.empty() ? orNothing(!scripts.empty(), base + "_scripts.txt") : fixture.scriptFile,
            fixture.dataLine5 });
    // The descriptor's nine lines are type, name, four "0" lines, the data file, the children file
    // or "nothing", and preferences.
    WriteLines(folder, base + ".txt",
        { fixture.type, fixture.name, "0", "0", "0", "0", base + "_data.txt",
            orNothing(!fixture.children.empty(), base + "_children.txt"), fixture.preferences });
    return base + ".txt";
}

ObjectFixture ScreenFixture(const std::string& name, std::vector<std::string> children, const std::string& preferences)
{
    ObjectFixture fixture;
    fixture.type = "hall";
    fixture.name = name;
    // The one state keeps the defaults, so its sound, animation and script are all "nothing".
    fixture.states = { { "default" } };
    fixture.children = std::move(children);
    fixture.preferences = preferences;
    return fixture;
}

GameObjectPtr Build(const std::string& descriptorDataPath, const std::shared_ptr<MessageReceiver>& parent)
{
    // The data path is joined straight onto g_strGamePath with no separator added, so it must
    // begin with one, as WriteObject's results do.
    return CreateGameObject(g_strGamePath + descriptorDataPath, 0, parent);
}

// timers is built from clock, which works because clock is declared before timers in the class and
// so is constructed first.
SceneTest::SceneTest()
    : timers(clock)
{
}

// The timer service is installed before the game timers are reset. Registries are created fresh,
// and question entries, data problems, scene reports and shown message boxes are all emptied
// before the test body runs.
void SceneTest::SetUp()
{
    platform::SetTimers(&timers);
    ResetGameTimers();
    ResetGameGlobals();
    CreateGlobalRegistries();
    g_cQuestionEntries.clear();
    SetDataReportQuiet(true);
    ClearDataProblems();
    ClearSceneReports();
    platform::ClearShownMessageBoxes();
}

// Timers are killed and reset while the service is still installed, and only then is it
// uninstalled. Scene reports and message boxes are not cleared here; the next SetUp clears them.
void SceneTest::TearDown()
{
    DropGlobalRegistries();
    g_cQuestionEntries.clear();
    timers.KillAllTimers();
    ResetGameTimers();
    platform::SetTimers(nullptr);
    ResetGameGlobals();
    SetDataReportQuiet(false);
    ClearDataProblems();
}

// Each entry reads "file:line: message".
std::vector<std::string> SceneTest::Reports() const
{
    std::vector<std::string> messages;
    for (const DataProblem& problem : DataProblems())
        messages.push_back(problem.file + ":" + std::to_string(problem.line) + ": " + problem.message);
    return messages;
}

// True when any report contains the fragment anywhere, for example "missing" within "a.txt:3:
// missing frame".
bool SceneTest::Reported(const std::string& fragment) const
{
    for (const std::string& message : Reports())
        if (message.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace bc::test
