#include "FuzzReaders.h"
#include "FuzzSandbox.h"

#include "logic/GameLogicLayer.h"
#include "logic/ScreenKeeper.h"
#include "platform/Verify.h"
#include "shell/GameFiles.h"
#include "shell/GameGlobals.h"
#include "shell/MakerInfo.h"
#include "shell/Settings.h"
#include "shell/Strings.h"

#include <algorithm>

// The readers of the game-wide files: the screen list with the screen keeper
// that builds, caches and evicts its screens, the saved game with its memento
// records, and the settings files with the maker's addresses.
namespace bc::fuzz {
namespace {

using namespace sandbox;

constexpr std::string_view kScreenList = "Info/screens.txt";
constexpr const char* kSavedGame = "userdata.txt";
// A screen list names at most this many screens to visit.
constexpr std::size_t kMaxScreens = 12;

// The files a settings input may be; the first line of the input names one.
constexpr const char* kSettingFiles[] = {
    "GameMode.txt", "DifficultyLevel.txt", "Personalize.txt", "GraphicsMode.txt", "DialogMode.txt",
    "GameRunning.txt", "HelpSys.txt", "maker.txt",
};

constexpr std::string_view kScriptFolder = "Info/GlobalReferences/scripts/";
constexpr std::string_view kCanvasFolder = "Info/GlobalReferences/Canvas/";

// The sandbox's own screen list: a hall, a tool bar and a cursors overlay that
// are never evicted, a sub-game that is never kept, and three plain objects
// listed as screens, so that visiting them all fills the cache past its limit.
std::string ScreenList()
{
    return JoinLines({ "\\Info\\Fuzz\\room.txt", "\\Info\\Fuzz\\tools.txt", "\\Info\\Fuzz\\cursors.txt",
        "\\Info\\Fuzz\\subgame.txt", "\\Info\\Fuzz\\child.txt", "\\Info\\Fuzz\\spot.txt",
        "\\Info\\Fuzz\\globe.txt" });
}

// Where a settings file lives, relative to the game folder.
std::string SettingFile(std::string_view name)
{
    return EqualsNoCase(name, "maker.txt") ? "Info/" + std::string(name) : std::string(name);
}

std::string GamePathOf(std::string_view relative)
{
    std::string path(relative);
    std::replace(path.begin(), path.end(), '/', '\\');
    return "\\" + path;
}

// Five lines, each "True" or "False": what the game logic layer writes.
bool AreHelpFlags(std::string_view text)
{
    int lines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos)
            return false;
        const std::string_view line = text.substr(0, end);
        if (line != "True" && line != "False")
            return false;
        text.remove_prefix(end + 2);
        ++lines;
    }
    return lines == 5;
}

} // namespace

void ReaderSandbox::WriteGameFiles()
{
    auto write = [&](std::string_view name, const std::string& bytes) {
        m_folder.Write(std::string(kFolder) + std::string(name), bytes);
    };
    write("tools.txt", Descriptor("overlay", "tools", "<CurrentDirectory>\\data.txt", "<CurrentDirectory>\\toolchildren.txt"));
    write("toolchildren.txt", JoinLines({ "\\Info\\Fuzz\\child.txt xpos_2 ypos_2 state_once" }));
    write("cursors.txt", Descriptor("overlay", "cursors", "nothing", "nothing"));
    write("subgame.txt", Descriptor("subgame", "tutorialgame", "nothing", "<CurrentDirectory>\\roomchildren.txt"));
    m_folder.Write(kScreenList, ScreenList());
}

void ReaderSandbox::TourScreens(ScreenKeeper& keeper)
{
    // Every listed screen in turn and back again, as the game logic layer
    // changes screens: the one left is turned off and remembered, the one
    // before it may be evicted, and a screen asked for again comes from the
    // cache or is built anew with its remembered state.
    std::vector<std::string> tour;
    for (const auto& entry : keeper.ScreenInfo()) {
        if (tour.size() == kMaxScreens)
            break;
        tour.push_back(entry.item.m_strScreenName);
    }
    const std::vector<std::string> back(tour.rbegin(), tour.rend());
    tour.insert(tour.end(), back.begin(), back.end());

    GameObjectPtr current;
    GameObjectPtr previous;
    // A screen no longer held: a cached one may be evicted, one the cache never kept goes.
    auto drop = [&](const GameObjectPtr& screen) {
        if (!screen)
            return;
        if (keeper.IsCached(screen.get()))
            keeper.FreeToReleaseScreen(screen);
        else
            screen->Release(false);
    };
    for (const std::string& name : tour) {
        GameObjectPtr next = keeper.GetScreen(name);
        // Only the tool bar, the cursors and the two screens held are kept from eviction.
        BC_VERIFY(keeper.ScreenCache().Count() <= ScreenKeeper::kCacheLimit);
        if (!next || next == current)
            continue;
        if (current) {
            current->TurnOff();
            keeper.SaveScreen(current);
        }
        if (previous != next)
            drop(previous);
        previous = std::exchange(current, next);
        current->TurnOn();
        Advance(60);
        keeper.RefreshScreen(current); // the remembered state put back while it is on
        Advance(20);
        Draw(*current);
        SweepPointer(*current, *current);
    }
    if (current) {
        current->TurnOff();
        keeper.SaveScreen(current);
    }
    for (const GameObjectPtr& held : { previous, current })
        if (held && !keeper.IsCached(held.get()))
            held->Release(false);
}

void ReaderSandbox::RunScreenList(std::string_view input)
{
    m_folder.Write(kScreenList, input);
    LoadGlobals();
    ScreenKeeper keeper;
    keeper.InitializeScreenKeeper(kScreenListFile, m_top, 0);
    TourScreens(keeper);
    keeper.SaveGame(kSavedGame);
    keeper.Release();
    DeleteFileIfExists(m_folder.Full(GamePathOf(kSavedGame)));
    m_folder.Write(kScreenList, ScreenList());
}

void ReaderSandbox::RunSavedGame(std::string_view input)
{
    m_folder.Write(kSavedGame, input);
    LoadGlobals();
    ScreenKeeper keeper;
    keeper.InitializeScreenKeeper(kScreenListFile, m_top, 0);
    keeper.LoadGame(kSavedGame);
    TourScreens(keeper);
    keeper.SaveGame(kSavedGame);
    keeper.Release();

    // What the game writes it reads back whole: loaded and saved again, the file stays the same.
    const std::string saved = m_folder.Read(kSavedGame);
    ScreenKeeper again;
    again.LoadGame(kSavedGame);
    again.SaveGame(kSavedGame);
    again.Release();
    BC_VERIFY(m_folder.Read(kSavedGame) == saved);
    DeleteFileIfExists(m_folder.Full(GamePathOf(kSavedGame)));
}

void ReaderSandbox::CheckHelpFlagsRoundTrip()
{
    // The layer reads the flags when it is initialised and writes them when it
    // turns off, without the rest of the game started.
    std::string written;
    for (int round = 0; round < 2; ++round) {
        auto layer = std::make_shared<GameLogicLayer>();
        layer->Initialize(0);
        layer->TurnOff();
        layer->Release();
        const std::string flags = m_folder.Read("HelpSys.txt");
        BC_VERIFY(AreHelpFlags(flags));
        BC_VERIFY(round == 0 || flags == written);
        written = flags;
    }
}

void ReaderSandbox::RunSettings(std::string_view input)
{
    const auto [index, content] = SplitNamedInput(input, kSettingFiles);
    // Each run starts from a first launch with a script set and a painted canvas.
    for (const char* name : kSettingFiles)
        DeleteFileIfExists(m_folder.Full(GamePathOf(SettingFile(name))));
    const std::string script = std::string(kScriptFolder) + kScriptSetNames[0];
    m_folder.Write(script + ".txt", JoinLines({ "begin", "change active", "end" }));
    m_folder.Write(script + "safemode.txt", JoinLines({ "begin", "change easy", "end" }));
    m_folder.Write(script + "normalmode.txt", JoinLines({ "begin", "change normal", "end" }));
    m_folder.Write(std::string(kCanvasFolder) + "GlobalCanvas.bmp", "blank");
    m_folder.Write(std::string(kCanvasFolder) + "painting.bmp", "painted");
    m_folder.Write(SettingFile(kSettingFiles[index]), content);

    ReadLaunchSettings();
    BC_VERIFY(g_nColorDepth == 16 || g_nColorDepth == 32);
    BC_VERIFY(g_strDifficulty == "Easy" || g_strDifficulty == "Hard" || g_strDifficulty == "normal");
    RunFlagOn();
    const bool safeMode = g_bSafeMode;
    const bool personalize = g_bPersonalize;
    const std::int16_t depth = g_nColorDepth;
    const std::string difficulty = g_strDifficulty;
    PrepareGameStart();
    const bool easyRun = EqualsNoCase(g_strDifficulty, "easy");
    BC_VERIFY(easyRun || !safeMode);

    // What the launch saved reads back the same.
    ReadLaunchSettings();
    BC_VERIFY(g_bSafeMode == safeMode && g_bPersonalize == personalize && g_nColorDepth == depth);
    BC_VERIFY(EqualsNoCase(g_strDifficulty, difficulty));

    ApplyScriptSet(easyRun);
    BC_VERIFY(m_folder.Read(script + ".txt") == m_folder.Read(script + (easyRun ? "safemode.txt" : "normalmode.txt")));
    ReadMakerInfo();
    CheckHelpFlagsRoundTrip();
    WriteRunFlag(true);
    BC_VERIFY(RunFlagOn());
    WriteRunFlag(false);
    BC_VERIFY(!RunFlagOn());

    ResetSavedGame();
    for (const char* gone : { "userdata.txt", "HelpSys.txt", "GameMode.txt", "DifficultyLevel.txt" })
        BC_VERIFY(!FileExists(m_folder.Full(GamePathOf(gone))));
    BC_VERIFY(m_folder.Read(std::string(kCanvasFolder) + "painting.bmp") == "blank");

    for (const char* name : kSettingFiles)
        DeleteFileIfExists(m_folder.Full(GamePathOf(SettingFile(name))));
}

} // namespace bc::fuzz
