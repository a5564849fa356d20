/*
 * Support for tests that run a whole game. Probe screens append what reaches them to one shared
 * log, and an optional hook runs after their pointer actions. TestGameBuilder writes descriptor,
 * data, picture and list files for named objects. LogicTestBase resets the process globals,
 * installs a virtual clock and timers, and then starts, stops or restarts a GameLogicLayer. A test
 * adds objects first and calls StartGame afterwards, because StartGame writes the lists and clears
 * the log.
 */
#include "support/LogicTestGame.h"

#include "logic/GameLogicLayer.h"
#include "logic/KindTable.h"
#include "logic/StartUp.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/windows/MessageBox.h"
#include "platform/windows/ShellOpen.h"
#include "scene/GameObjectMemento.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/TextStream.h"

#include <algorithm>
#include <cstdlib>

namespace bc::test {

// The hook is set to null in both SetUp and TearDown, so one test's hook never runs in the next
// test.
std::function<void(ProbeScreen& screen, const std::string& action)> g_onProbeAction;

std::vector<std::string>& ProbeLog()
{
    // A function-local static is created on first use, so callers in any translation unit get a
    // constructed log.
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> ProbeLines(const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& line : ProbeLog())
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

void ProbeScreen::UpdateGameObject(int x, int y, const std::string& action)
{
    // The line is logged before the screen handles the action, and the hook runs after it.
    ProbeLog().push_back(ObjectName() + " " + action);
    ScreenObject::UpdateGameObject(x, y, action);
    if (g_onProbeAction)
        g_onProbeAction(*this, action);
}

void ProbeScreen::HandleMessage(const std::string& message, GameObject* child, bool verifyMode, bool& isValid)
{
    ProbeLog().push_back(ObjectName() + " msg " + message);
    ScreenObject::HandleMessage(message, child, verifyMode, isValid);
}

platform::Surface Picture(int width, int height, platform::Pixel colour, bool greyMiddle)
{
    platform::Surface picture(width, height);
    picture.BltColorFill(picture.Bounds(), colour);
    if (greyMiddle)
        picture.BltColorFill(platform::Rect { width / 4, height / 4, width * 3 / 4, height * 3 / 4 }, kTransparentGrey);
    return picture;
}

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

std::string TestGameBuilder::Object(const std::string& name, const Options& options)
{
    // folder is the file-system path used for writing, and gameFolder is the backslashed form the
    // game reads inside files.
    const std::string folder = "Info/Objects/" + name + "/";
    const std::string gameFolder = "\\Info\\Objects\\" + name + "\\";
    std::string children = "nothing";
    if (!options.children.empty()) {
        m_folder.Write(folder + "children.txt", Joined(options.children));
        children = gameFolder + "children.txt";
    }
    std::string states = "nothing";
    std::string animations = "nothing";
    // Without a picture, the states and animations lines stay "nothing".
    if (options.pictureWidth > 0) {
        m_folder.Write(folder + "picture.bmp",
            platform::EncodeBitmap24(Picture(options.pictureWidth, options.pictureHeight, options.colour, options.greyMiddle)));
        m_folder.Write(folder + "states.txt", Joined({ "default", "nothing", "show", "nothing", "-", "-" }));
        m_folder.Write(folder + "animations.txt",
            Joined({ gameFolder + "picture.bmp", gameFolder + "frames.txt", "show", "100", "loop", "nothing", "f1",
                "statedone" }));
        m_folder.Write(folder + "frames.txt",
            Joined({ "f1", "nothing", "stable", "stable", "0", "0", std::to_string(options.pictureWidth),
                std::to_string(options.pictureHeight), "-" }));
        states = gameFolder + "states.txt";
        animations = gameFolder + "animations.txt";
    }
    // The data file has four lines, plus a fifth only when fifthLine is set.
    std::vector<std::string> data { states, animations, "nothing", "nothing" };
    if (!options.fifthLine.empty())
        data.push_back(options.fifthLine);
    m_folder.Write(folder + "data.txt", Joined(data));
    // The descriptor names the type, the object, the data file, the children file or "nothing",
    // and the preferences line.
    m_folder.Write(folder + name + ".txt",
        Joined({ options.type, name, "0", "0", "800", "600", gameFolder + "data.txt", children, options.preferences }));
    return gameFolder + name + ".txt";
}

std::string TestGameBuilder::Screen(const std::string& name, const Options& options)
{
    std::string path = Object(name, options);
    if (options.listed)
        List(path);
    return path;
}

std::string TestGameBuilder::Global(const std::string& name, Options options)
{
    std::string path = Object(name, options);
    // A path is added once; a second Global call with the same name rewrites the files but does
    // not list it twice.
    if (options.listed && std::find(m_globals.begin(), m_globals.end(), path) == m_globals.end())
        m_globals.push_back(path);
    return path;
}

std::string TestGameBuilder::Global(const std::string& name, const std::string& type)
{
    Options options;
    options.type = type;
    return Global(name, options);
}

void TestGameBuilder::List(const std::string& descriptorPath)
{
    if (std::find(m_screens.begin(), m_screens.end(), descriptorPath) == m_screens.end())
        m_screens.push_back(descriptorPath);
}

void TestGameBuilder::Write() const
{
    // Lists keep the order in which objects were added, and the other registries are written
    // empty. StartGame calls this on every start, so later additions are picked up.
    m_folder.Write("Info/screens.txt", Joined(m_screens));
    m_folder.Write("Info/globalgameobjects.txt", Joined(m_globals));
    for (const char* registry : { "globalHotspotobjects.txt", "globalpictures.txt", "globalsoundstates.txt",
             "globalscriptstates.txt" })
        m_folder.Write(std::string("Info/") + registry, "");
}

ProbeKindScope::ProbeKindScope()
{
    // probeKinds is the first member of LogicTestBase, so this kind is registered before the other
    // members are built and removed after they are destroyed.
    RegisterKind("probehall", [] { return GameObjectPtr(std::make_shared<ProbeScreen>()); });
}

ProbeKindScope::~ProbeKindScope()
{
    UnregisterKind("probehall");
}

void LogicTestBase::SetUp()
{
    // Data problems are still recorded for Reported; only their output is silenced unless
    // BC_VERBOSE is set.
    SetDataReportQuiet(std::getenv("BC_VERBOSE") == nullptr);
    ClearDataProblems();
    platform::ClearShownMessageBoxes();
    platform::SetShellOpenHeadless(true);
    platform::ClearOpenedAddresses();
    platform::SetTimers(&timers);
    platform::SetGameClock(&clock);
    ResetGameGlobals();
    ResetGameTimers();
    ProbeLog().clear();
    g_onProbeAction = nullptr;
    // Registries are created last, after every global and the probe log are reset.
    CreateGlobalRegistries();
}

void LogicTestBase::TearDown()
{
    g_onProbeAction = nullptr;
    // StopGame is called only if a game was started, and global objects are released before their
    // registries are dropped.
    if (layer)
        StopGame();
    ReleaseGlobalObjects();
    DropGlobalRegistries();
    ResetGameTimers();
    ResetGameGlobals();
    platform::SetTimers(nullptr);
    platform::SetGameClock(nullptr);
    platform::SetShellOpenHeadless(false);
    SetDataReportQuiet(false);
}

void LogicTestBase::AddBasicGame()
{
    for (const char* name : { "introscreen", "tools", "cursors", "room1" })
        game.Screen(name);
    for (const char* name : { "handcursor", "pencilcursor", "personcursor" })
        game.Global(name);
}

void LogicTestBase::StartGame()
{
    game.Write();
    layer = std::make_shared<GameLogicLayer>();
    LoadGlobalObjects(0, layer);
    layer->Initialize(0);
    layer->TurnOn();
    // Clearing the log here leaves out start-up actions, so tests see only what they cause.
    ProbeLog().clear();
}

void LogicTestBase::StopGame()
{
    // Needs a started layer: it is turned off, released and then dropped.
    layer->TurnOff();
    layer->Release();
    layer.reset();
}

void LogicTestBase::RestartGame()
{
    if (layer)
        StopGame();
    ReleaseGlobalObjects();
    DropGlobalRegistries();
    // Fresh registries mean everything is loaded again from the same folder, including any files a
    // test wrote before the restart.
    CreateGlobalRegistries();
    StartGame();
}

void LogicTestBase::ReleaseGlobalObjects()
{
    // The flag is set for the whole release; with no global object container, nothing is released.
    g_bReleasing = true;
    if (g_cGlobalObjects)
        for (const GameObjectPtr& object : g_cGlobalObjects->Snapshot())
            object->Release(true);
    g_bReleasing = false;
}

void LogicTestBase::Send(const std::string& message)
{
    layer->Send(message);
}

bool LogicTestBase::Reported(const std::string& text)
{
    for (const DataProblem& problem : DataProblems())
        if (problem.message.find(text) != std::string::npos || problem.file.find(text) != std::string::npos)
            return true;
    return false;
}

} // namespace bc::test
