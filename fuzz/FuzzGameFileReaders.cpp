#include "FuzzReaders.h"
#include "FuzzSandbox.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasObject.h"
#include "logic/GameLogicLayer.h"
#include "logic/ScreenKeeper.h"
#include "platform/pictures/BitmapFile.h"
#include "platform/pictures/Surface.h"
#include "platform/runtime/Verify.h"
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

// The pen and stamp lists; the first line of a pens input names one.
constexpr const char* kPenLists[] = { "PenData.txt", "StampData.txt" };
constexpr const char* kPenListFiles[] = { "Info/GlobalReferences/Buttons/Pens/PenData.txt",
    "Info/GlobalReferences/Buttons/Stamps/StampData.txt" };
constexpr const char* kPaintingFile = "Info/GlobalReferences/Canvas/fuzzpainting.bmp";
// What a pens run does with every pen it may name: messages to the canvas and
// pointer events at places inside, on and beyond the edges of the painting.
constexpr const char* kPaintingMessages[] = { "cpswidth_16", "cpsheight_7", "changecolor_0_128_255_0", "floodfill_on",
    "floodfill_off", "undo", "cpswidth_-3", "cpswidth_700", "EditOn" };
constexpr int kPaintingPoints[][2] = { { 230, 40 }, { 201, 6 }, { 263, 68 }, { 711, 516 }, { 205, 9 }, { 0, 0 },
    { 32767, -32768 } };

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

// A picture of the size: black on the transparent grey, its first column grey.
std::string PenPicture(int width, int height)
{
    platform::Surface picture(width, height);
    picture.BltColorFill(picture.Bounds(), 0x000000);
    picture.BltColorFill(platform::Rect { 0, 0, 1, height }, kTransparentGrey);
    return platform::EncodeBitmap24(picture);
}

std::string DefaultPenList(std::size_t index)
{
    return index == 0 ? JoinLines({ "roundpen pen.bmp pen", "eraser eraser.bmp pen" }) : JoinLines({ "starstamp stamp.bmp" });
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

namespace bc::fuzz {

void ReaderSandbox::RunPens(std::string_view input)
{
    const auto [index, content] = SplitNamedInput(input, kPenLists);
    // Small pictures that a list may name, and a painting smaller than the square saved.
    const std::string pens = "Info/GlobalReferences/Buttons/Pens/";
    const std::string stamps = "Info/GlobalReferences/Buttons/Stamps/";
    for (const std::string& folder : { pens, stamps }) {
        m_folder.Write(folder + "pen.bmp", PenPicture(4, 4));
        m_folder.Write(folder + "stamp.bmp", PenPicture(3, 2));
        m_folder.Write(folder + "eraser.bmp", PenPicture(4, 4));
        m_folder.Write(folder + "wide.bmp", PenPicture(40, 1));
    }
    m_folder.Write(std::string(kCanvasFolder) + "globalcanvas.bmp", PenPicture(64, 48));
    m_folder.Write(kPaintingFile, PenPicture(64, 48));
    for (std::size_t i = 0; i < std::size(kPenListFiles); ++i)
        m_folder.Write(kPenListFiles[i], i == index ? std::string(content) : DefaultPenList(i));
    m_folder.Write(std::string(kFolder) + "canvas.txt",
        Descriptor("canvasobject", "fuzzpainting", "<CurrentDirectory>\\canvasdata.txt", "nothing"));
    m_folder.Write(std::string(kFolder) + "canvasdata.txt",
        JoinLines({ "<CurrentDirectory>\\states.txt", "nothing", "<CurrentDirectory>\\sounds.txt", "nothing" }));

    LoadGlobals();
    CreateUndoBuffers();
    LoadUndoBuffers();
    LoadPenTable();
    LoadStampTable();
    BC_VERIFY(g_aUndoBuffers.size() == kUndoLevels);
    for (const std::shared_ptr<PenTexture>& pen : g_aPenTable)
        BC_VERIFY(pen && pen->m_ptrPenTextureDD && !pen->m_strName.empty());

    GameObjectPtr canvas = Build("canvas.txt", m_top);
    auto* painting = dynamic_cast<CanvasObject*>(canvas.get());
    BC_VERIFY(painting);
    SetGlobalCanvas(canvas);
    canvas->TurnOn();
    std::vector<std::string> penNames;
    for (const std::shared_ptr<PenTexture>& pen : g_aPenTable)
        if (penNames.size() < 8)
            penNames.push_back(pen->m_strName);
    penNames.push_back("nobody");
    bool isValid = false;
    for (const std::string& name : penNames) {
        canvas->HandleMessage("changepen_" + name, nullptr, false, isValid);
        for (const char* message : kPaintingMessages) {
            canvas->HandleMessage(message, nullptr, false, isValid);
            for (const auto& point : kPaintingPoints) {
                canvas->UpdateGameObject(point[0], point[1], "handmouseclick");
                canvas->UpdateGameObject(point[0], point[1], "handmousedrag");
            }
        }
    }
    canvas->HandleMessage("pastefromcanvas", nullptr, false, isValid);
    canvas->UpdateGameObject(300, 100, "handmousedrag");
    Draw(*canvas);
    canvas->TurnOff();
    // The painting is saved whole, as the 512 by 512 square.
    platform::BitmapResult saved = platform::DecodeBitmap(m_folder.Read(kPaintingFile));
    BC_VERIFY(saved.Ok() && saved.surface.Width() == kCanvasSide && saved.surface.Height() == kCanvasSide);
    SetGlobalCanvas(nullptr);
    ReleaseTree(canvas);
    DropPenTables();
}

} // namespace bc::fuzz
