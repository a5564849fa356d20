#include "app/DataChecker.h"

#include "arcade/PlayAreaObject.h"
#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasObject.h"
#include "logic/GameLogicLayer.h"
#include "logic/ScreenKeeper.h"
#include "logic/StartUp.h"
#include "audio/SoundState.h"
#include "dialogs/controls/ButtonArt.h"
#include "dialogs/launch/RoleModel.h"
#include "dialogs/launch/frmProgressBar.h"
#include "platform/runtime/Clock.h"
#include "platform/files/GameFolder.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/windows/MessageBox.h"
#include "platform/runtime/TimerService.h"
#include "scene/GlobalRegistries.h"
#include "scene/ObjectFactory.h"
#include "scene/SceneReport.h"
#include "scene/ScriptState.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/GameTimers.h"
#include "shell/MakerInfo.h"
#include "shell/Strings.h"

#include <set>
#include <tuple>
#include <unordered_set>

namespace bc {
namespace {

// The parent of every screen and global object while the check loads them:
// whatever they pass up while loading goes nowhere, as no game runs.
class QuietParent final : public MessageReceiver {
public:
    void HandleMessage(const std::string&, GameObject*, bool, bool&) override { }
};

bool IsNone(const std::string& name)
{
    return IsNothing(name) || EqualsNoCase(name, "unchanged");
}

// The screens that the game logic layer itself shows by name.
constexpr const char* kRequiredScreens[] = { "introscreen", "tools", "cursors" };

// Everything the check changes in the process, put back when it ends: the
// clock and timers (nothing may fire against real time), the quiet data
// report and silent message boxes.
class CheckEnvironment {
public:
    CheckEnvironment()
    {
        platform::SetGameClock(&m_clock);
        platform::SetTimers(&m_timers);
        ClearDataProblems();
        ClearSceneReports();
        SetDataReportQuiet(true);
        platform::SetMessageBoxPresenter(&CheckEnvironment::OnMessageBox);
    }
    ~CheckEnvironment()
    {
        platform::SetMessageBoxPresenter({});
        SetDataReportQuiet(false);
        platform::SetTimers(nullptr);
        platform::SetGameClock(nullptr);
    }
    CheckEnvironment(const CheckEnvironment&) = delete;
    CheckEnvironment& operator=(const CheckEnvironment&) = delete;

private:
    // "File ... not found" and the "stable+0" box come with a report of their
    // own at the right line; any other box becomes a problem where the file
    // being read was named.
    static void OnMessageBox(const platform::MessageBoxRecord& box)
    {
        const bool missingFile = StartsWithNoCase(box.text, "File ") && box.text.ends_with(" not found");
        if (missingFile || StartsWithNoCase(box.text, "Error: Cannot have the line")
            || box.text == "Could not load LoadDDSurface")
            return;
        const DataProblem place = CurrentDataReference();
        ReportDataProblem(place.file.empty() ? "-" : place.file, place.line, "message box: " + box.text);
    }

    platform::VirtualClock m_clock;
    platform::TimerService m_timers { m_clock };
};

// What no reader sees alone: names in one file that must exist in another.
class CrossChecker {
public:
    explicit CrossChecker(const ScreenKeeper& keeper) : m_keeper(keeper) { }

    void CheckObjectTree(const GameObject& object)
    {
        if (!m_seen.insert(&object).second)
            return;
        m_bCanvasSeen = m_bCanvasSeen || dynamic_cast<const CanvasObject*>(&object);
        CheckStates(object);
        for (const auto& entry : object.SoundStates())
            if (entry.item && entry.item->Playable())
                CheckSoundFile(entry.item->Sound());
        for (const auto& entry : object.ScriptStates())
            if (entry.item)
                CheckScript(*entry.item, &object);
        for (const auto& entry : object.Children())
            if (entry.item)
                CheckObjectTree(*entry.item);
        // A puzzle board's pieces, which share the piece data file.
        for (const GameObject* extra : object.DumpExtraObjects())
            if (extra)
                CheckObjectTree(*extra);
    }

    // A sound file that exists must also decode to some sound: the player
    // would otherwise see a message box the first time it plays.
    void CheckSoundFile(const std::string& fullPath)
    {
        if (!m_soundsChecked.insert(ToLower(fullPath)).second)
            return;
        std::optional<std::filesystem::path> real = platform::ResolveMediaFile(fullPath);
        if (!real)
            return;
        platform::DecodedSound decoded = platform::DecodeSoundFile(*real);
        if (!decoded.pcm)
            Report(fullPath, 0, decoded.error, nullptr);
        else if (decoded.pcm->FrameCount() == 0)
            Report(fullPath, 0, "holds no sound that can be played (too short to encode?)", nullptr);
    }

    // A script checked without an object: only what needs no object's names.
    void CheckScript(const ScriptState& script, const GameObject* object) { CheckCommand(script, script.Root(), object); }

    // What a canvas needs beside its own picture (which its loading checks):
    // the pen and stamp lists, the blank canvas, the border and the global canvas.
    void CheckPaintingFiles()
    {
        if (!m_bCanvasSeen)
            return;
        const std::pair<std::string_view, const char*> files[] = {
            { kPenDataFile, "not found; the canvases have no pens" },
            { kStampDataFile, "not found; the canvases have no stamps" },
            { kBlankCanvasFile, "not found; the canvases have no blank picture and the reset cannot blank them" },
        };
        for (const auto& [file, problem] : files)
            if (!FileExists(g_strGamePath + std::string(file)))
                ReportDataProblem(g_strGamePath + std::string(file), 0, problem);
        const std::string registry = g_strGamePath + "\\Info\\globalgameobjects.txt";
        if (!GetGlobalObject("border"))
            ReportDataProblem(registry, 0, "no global object 'border'; the canvases need it for their frame");
        if (!dynamic_cast<const CanvasObject*>(GetGlobalObject("GlobalCanvas").get()))
            ReportDataProblem(registry, 0,
                "no global object 'GlobalCanvas' of type canvasobject; pictures cannot be copied to a canvas");
    }

private:
    // "{}" in message stands for the object's name.
    void Report(const std::string& file, int line, const std::string& message, const GameObject* object)
    {
        // Objects that share a data file share its faults: once each, naming the first object.
        if (!m_reported.insert({ file, line, message }).second)
            return;
        ReportDataProblem(file, line, object ? SF_replace(message, "{}", "'" + object->ObjectName() + "'") : message);
    }

    void CheckStates(const GameObject& object)
    {
        for (const auto& entry : object.ObjStates()) {
            const ObjState& state = *entry.item;
            const std::string prefix = "state '" + state.Name + "' names ";
            if (!IsNone(state.SoundState) && !object.QuerySoundState(state.SoundState))
                Report(state.File, state.Line + 1, prefix + "sound '" + state.SoundState + "', which object {} lacks", &object);
            if (!IsNone(state.AnimationState) && !EqualsNoCase(state.AnimationState, "terminate")
                && !object.QueryAnimationState(state.AnimationState))
                Report(state.File, state.Line + 2,
                    prefix + "animation '" + state.AnimationState + "', which object {} lacks", &object);
            if (!IsNothing(state.ScriptState) && !object.ScriptStates().Contains(state.ScriptState))
                Report(state.File, state.Line + 3, prefix + "script '" + state.ScriptState + "', which object {} lacks", &object);
        }
    }

    // The statement's argument with the names that come from the object put
    // in; empty when what is left depends on the running game.
    static std::string ArgumentOf(const std::string& word, const GameObject* object)
    {
        std::string argument = word;
        if (object) {
            if (ContainsNoCase(argument, "<rootobjectname>"))
                argument = SF_replace(argument, "<rootobjectname>", object->RootObjectName());
            else if (ContainsNoCase(argument, "<objectname>"))
                argument = SF_replace(argument, "<objectname>", object->ObjectName());
            argument = SF_replace(argument, "<objecttype>", object->ObjectType());
        }
        return argument.find('<') == std::string::npos ? argument : std::string();
    }

    void CheckCommand(const ScriptState& script, const Command& command, const GameObject* object)
    {
        for (const Command& child : command.Children())
            CheckCommand(script, child, object);
        if (command.Kind() != "action")
            return;
        const std::vector<std::string> words = SplitNonEmpty(Trim(command.Text()), " ");
        if (words.size() < 2)
            return;
        const std::string argument = ArgumentOf(words[1], object);
        if (argument.empty())
            return;
        const ScriptLineOrigin* origin = script.Origin(command.Line());
        auto report = [&](const std::string& message) {
            Report(origin ? origin->file : "script '" + script.Name() + "'", origin ? origin->line : 0, message, object);
        };
        const std::string& verb = words[0];
        if (EqualsNoCase(verb, "mtp")) {
            const std::vector<std::string> pieces = SplitNonEmpty(argument, "_");
            if (pieces.size() < 2)
                return;
            const bool screenChange = EqualsNoCase(pieces[0], "cs");
            const bool toScreen = EqualsNoCase(pieces[0], "toscreen") && !EqualsNoCase(pieces[1], "currentscreen");
            if ((screenChange || toScreen) && !m_keeper.DoesScreenExist(pieces[1]))
                report("message '" + argument + "' names screen '" + pieces[1] + "', which \\Info\\screens.txt does not list");
            // The game logic shows the global object NAMEcursor; without one the player has no pointer.
            if (EqualsNoCase(pieces[0], "cursor") && !GetGlobalObject(pieces[1] + "cursor"))
                report("message '" + argument + "' names cursor '" + pieces[1] + "', but there is no global object '"
                    + pieces[1] + "cursor'");
            // A canvas takes the pen of that name, if the lists have one.
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
                if (EqualsNoCase(pieces[i], "changepen") && !FindPen(pieces[i + 1]))
                    report("message '" + argument + "' names pen '" + pieces[i + 1]
                        + "', which neither PenData.txt nor StampData.txt lists");
        } else if (object && (EqualsNoCase(verb, "change") || EqualsNoCase(verb, "runstate"))) {
            if (!object->QueryObjState(argument))
                report("'" + verb + " " + argument + "': object {} has no state '" + argument + "'");
        } else if (object && EqualsNoCase(verb, "runsound")) {
            if (!IsNone(argument) && !object->QuerySoundState(argument))
                report("'" + verb + " " + argument + "': object {} has no sound '" + argument + "'");
        }
    }

    const ScreenKeeper& m_keeper;
    std::unordered_set<const GameObject*> m_seen;
    std::set<std::tuple<std::string, int, std::string>> m_reported;
    std::unordered_set<std::string> m_soundsChecked;
    bool m_bCanvasSeen = false;
};

// What the windows before the game read: the role model (loaded as the
// launch loads it, with its pictures in memory), the button pictures and the
// loading percentages.
void CheckLaunchData(CrossChecker& checker)
{
    g_bDirectDraw = false;
    GameObjectPtr roleModel = CreateGameObject(g_strGamePath + RoleModel::kDescriptor, 0, nullptr);
    g_bDirectDraw = true;
    if (roleModel) {
        checker.CheckObjectTree(*roleModel);
        roleModel->Release(false);
    }
    CheckButtonArt();
    ReadTimeToLoad();
}

// The cells that the play areas below the object make for their games, from
// files that no object names: loaded and checked for what the games need.
void LoadPlayAreaCells(GameObject& object, int depth, std::vector<GameObjectPtr>& cells)
{
    if (auto* playArea = dynamic_cast<PlayAreaObject*>(&object)) {
        std::vector<GameObjectPtr> made = playArea->CheckCellData();
        cells.insert(cells.end(), made.begin(), made.end());
    }
    if (depth < 64)
        for (const GameObjectPtr& child : object.Children().Snapshot())
            LoadPlayAreaCells(*child, depth + 1, cells);
}

// The whole game loaded as start-up loads it, but nothing turned on.
void LoadAndCrossCheck()
{
    g_bDirectDraw = true;
    g_bReleasing = false;
    CreateGlobalRegistries();
    g_cTimerObjects.Clear();
    const auto parent = std::make_shared<QuietParent>();
    LoadGlobalSoundStates();
    LoadGlobalScripts();
    LoadGlobalPictures();
    CreateUndoBuffers();
    LoadUndoBuffers();
    LoadPenTable();
    LoadStampTable();
    LoadGlobalObjects(0, parent);
    LoadGlobalHotspotObjects(0, parent);
    ReadMakerInfo();

    ScreenKeeper keeper;
    keeper.InitializeScreenKeeper(kScreenListFile, parent, 0);
    for (const char* name : kRequiredScreens)
        if (!keeper.DoesScreenExist(name))
            ReportDataProblem(g_strGamePath + kScreenListFile, 0, std::string("no screen '") + name + "'; the game needs it");
    if (!FileExists(g_strGamePath + kMusicFile))
        ReportDataProblem(g_strGamePath + kMusicFile, 0, "not found; the game plays no music");

    std::vector<GameObjectPtr> screens;
    for (const auto& entry : keeper.ScreenInfo())
        if (GameObjectPtr screen = CreateGameObject(g_strGamePath + entry.item.m_strScreenFilePath, 0, parent))
            screens.push_back(std::move(screen));

    CrossChecker checker(keeper);
    if (g_cGlobalObjects)
        for (const GameObjectPtr& object : g_cGlobalObjects->Snapshot())
            if (object)
                checker.CheckObjectTree(*object);
    for (const GameObjectPtr& screen : screens)
        checker.CheckObjectTree(*screen);
    std::vector<GameObjectPtr> cells;
    for (const GameObjectPtr& screen : screens)
        LoadPlayAreaCells(*screen, 0, cells);
    for (const GameObjectPtr& cell : cells)
        checker.CheckObjectTree(*cell);
    if (g_cGlobalScriptStates)
        for (const auto& entry : *g_cGlobalScriptStates)
            if (entry.item)
                checker.CheckScript(*entry.item, nullptr);
    if (g_cGlobalSoundStates)
        for (const auto& entry : *g_cGlobalSoundStates)
            if (entry.item && entry.item->Playable())
                checker.CheckSoundFile(entry.item->Sound());
    if (FileExists(g_strGamePath + kMusicFile))
        checker.CheckSoundFile(g_strGamePath + kMusicFile);
    checker.CheckPaintingFiles();
    CheckLaunchData(checker);

    for (const GameObjectPtr& screen : screens)
        screen->Release(false);
    cells.clear();
    DiscardGame();
}

// Where a reported file is on the disk: a path from the game folder on is
// the player's copy or the game's file when one exists, else the place it
// would have (a missing file); a full path stays as it is. Nothing for a
// problem that names no file.
std::optional<std::filesystem::path> RealPathOf(const std::string& file, const std::filesystem::path& folder)
{
    if (file.starts_with('\\')) {
        if (!platform::GameFolderPath().empty())
            if (std::optional<std::filesystem::path> existing = platform::ResolveExisting(file))
                return existing->lexically_normal();
        // A missing file: where it would be, in the letter case of the folders that exist.
        std::filesystem::path path = folder;
        for (const std::string& part : SplitNonEmpty(file, "\\")) {
            std::filesystem::path next = path / part;
            std::error_code error;
            for (std::filesystem::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
                if (EqualsNoCase(entry->path().filename().string(), part)) {
                    next = entry->path();
                    break;
                }
            path = std::move(next);
        }
        return path;
    }
    const std::filesystem::path path(file);
    if (path.is_absolute())
        return path.lexically_normal();
    return std::nullopt;
}

} // namespace

std::vector<DataProblem> CheckGameData(const std::filesystem::path& gameDir)
{
    CheckEnvironment environment;
    if (!SetGamePath(gameDir))
        return { DataProblem { gameDir.string(), 0, "not a folder that can be used as the game folder" } };
    LoadAndCrossCheck();

    std::vector<DataProblem> problems;
    std::set<std::tuple<std::string, int, std::string>> seen;
    for (const DataProblem& problem : DataProblems())
        if (seen.insert({ problem.file, problem.line, problem.message }).second)
            problems.push_back(problem);
    ClearDataProblems();
    return problems;
}

void WriteDataProblems(std::ostream& out, const std::vector<DataProblem>& problems)
{
    for (const DataProblem& problem : problems) {
        out << problem.file;
        if (problem.line > 0)
            out << ':' << problem.line;
        out << ": " << problem.message << '\n';
    }
}

void WriteDataProblems(std::ostream& out, const std::vector<DataProblem>& problems, CheckFormat format,
    const std::filesystem::path& gameDir)
{
    if (format == CheckFormat::Plain) {
        WriteDataProblems(out, problems);
        return;
    }
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(gameDir, error);
    if (error)
        folder = gameDir;
    folder = folder.lexically_normal();
    for (const DataProblem& problem : problems) {
        std::optional<std::filesystem::path> real = RealPathOf(problem.file, folder);
        out << (real ? real->string() : folder.string());
        if (real && problem.line > 0)
            out << ':' << problem.line;
        out << ": error: ";
        if (!real)
            out << problem.file << ": ";
        out << problem.message << '\n';
    }
}

int RunDataCheck(const std::filesystem::path& gameDir, std::ostream& out, std::ostream& err, CheckFormat format)
{
    const std::vector<DataProblem> problems = CheckGameData(gameDir);
    WriteDataProblems(out, problems, format, gameDir);
    out.flush();
    if (problems.empty()) {
        err << "brindlecraft --check: no problems in " << gameDir.string() << '\n';
        return kCheckClean;
    }
    err << "brindlecraft --check: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
        << gameDir.string() << '\n';
    return kCheckFoundProblems;
}

} // namespace bc
