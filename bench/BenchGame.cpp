/*
 * Writes a small game into a temporary folder and plays it through a GameLogicLayer.
 * BenchGameFolder owns the folder and makes it the game path when Usable is called. WriteBusyGame
 * fills it with object, screen and global-object files, StartBusyGame loads them into fresh
 * registries, and StopBusyGame releases both. Start needs the game path set, so Usable must be
 * called first, and Stop should come before the folder's destructor clears the path and deletes
 * the files.
 */
#include "BenchGame.h"

#include "BenchFrames.h"
#include "logic/KindTable.h"
#include "platform/pictures/BitmapFile.h"
#include "scene/GlobalRegistries.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"

#include <cstdlib>
#include <fstream>

namespace bc::bench {
namespace {

using platform::MakePixel;

// Every benchmark makes objects of the game's kinds, as the game does.
[[maybe_unused]] const bool kGameKinds = (UseGameKinds(), true);

// A picture of shapes on the transparent grey, about half of it keyed.
platform::Surface ObjectPicture(int side)
{
    platform::Surface picture(side, side);
    picture.BltColorFill(picture.Bounds(), MakePixel(200, 200, 200));
    const int radius = side / 2 - 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = x - side / 2;
            const int dy = y - side / 2;
            // Only pixels within the disc of the given radius around the centre are painted; the
            // rest stay grey. For side 64 the radius is 28, which paints about 60% of the picture.
            if (dx * dx + dy * dy <= radius * radius)
                picture.SetPixel(x, y, MakePixel(40 + x * 3, 90, 200 - y * 2));
        }
    return picture;
}

platform::Surface Background()
{
    platform::Surface picture(kFrameWidth, kFrameHeight);
    // Twelve bands of 50 rows cover all 600 rows, with red stepping from 0 to 220.
    for (int band = 0; band < 12; ++band)
        picture.BltColorFill(platform::Rect { 0, band * 50, kFrameWidth, band * 50 + 50 }, MakePixel(band * 20, 120, 60));
    return picture;
}

// An object showing one frame of its picture, with its files under "\Info\Objects\NAME\".
void WriteObject(const BenchGameFolder& folder, const std::string& name, const std::string& type,
    const platform::Surface& picture, const std::string& children)
{
    // Slashes are used to write on disk, while backslashes are used for paths inside the game's
    // files, which the loader resolves against the game path.
    const std::string dir = "Info/Objects/" + name + "/";
    const std::string gameDir = "\\Info\\Objects\\" + name + "\\";
    folder.Write(dir + "picture.bmp", platform::EncodeBitmap24(picture));
    folder.WriteLines(dir + "states.txt", { "default", "nothing", "show", "nothing", "-", "-" });
    folder.WriteLines(dir + "animations.txt",
        { gameDir + "picture.bmp", gameDir + "frames.txt", "show", "100", "loop", "nothing", "f1", "statedone" });
    folder.WriteLines(dir + "frames.txt", { "f1", "nothing", "stable", "stable", "0", "0",
                                              std::to_string(picture.Width()), std::to_string(picture.Height()), "-" });
    folder.WriteLines(dir + "data.txt", { gameDir + "states.txt", gameDir + "animations.txt", "nothing", "nothing" });
    // The main file names the type, the name, four numbers, the data file and the children entry,
    // and the trailing empty string ends it with a blank line.
    folder.WriteLines(dir + name + ".txt", { type, name, "0", "0", "800", "600", gameDir + "data.txt", children, "" });
}

} // namespace

BenchGameFolder::BenchGameFolder()
{
    // mkdtemp replaces the X's and creates the directory; on failure m_root stays empty and Usable
    // returns false.
    std::string pattern = (std::filesystem::temp_directory_path() / "bc-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()))
        m_root = pattern;
}

BenchGameFolder::~BenchGameFolder()
{
    // The game path is cleared before its folder disappears.
    ClearGamePath();
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
}

bool BenchGameFolder::Usable() const
{
    // An empty root short-circuits, so SetGamePath is only tried on a made folder.
    return !m_root.empty() && SetGamePath(m_root);
}

void BenchGameFolder::Write(const std::string& relative, const std::string& bytes) const
{
    std::filesystem::path path = m_root / relative;
    // Parent folders such as Info/Objects/NAME are created first, so any relative path can be
    // written.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void BenchGameFolder::WriteLines(const std::string& relative, const std::vector<std::string>& lines) const
{
    std::string text;
    // Every line ends in CR LF, including the last.
    for (const std::string& line : lines)
        text += line + "\r\n";
    Write(relative, text);
}

void WriteBusyGame(const BenchGameFolder& folder, const BusyScreen& screen)
{
    const platform::Surface thing = ObjectPicture(screen.side);
    std::vector<std::string> children;
    for (int i = 0; i < screen.objects; ++i) {
        const std::string name = "thing" + std::to_string(i);
        WriteObject(folder, name, "button", thing, "nothing");
        // Objects fill rows of `columns`. With the defaults, thing13 sits at column 3 and row 1,
        // so xpos is 234 and ypos is 1·110+20 = 130.
        children.push_back("\\Info\\Objects\\" + name + "\\" + name + ".txt xpos_"
            + std::to_string((i % screen.columns) * screen.stepX) + " ypos_"
            + std::to_string((i / screen.columns) * screen.stepY + 20));
    }
    // The children list is written before the introscreen file that refers to it.
    folder.WriteLines("Info/Objects/introscreen/children.txt", children);
    WriteObject(folder, "introscreen", "hall", Background(), "\\Info\\Objects\\introscreen\\children.txt");
    platform::Surface empty(1, 1);
    WriteObject(folder, "tools", "hall", empty, "nothing");
    WriteObject(folder, "cursors", "overlay", empty, "nothing");
    WriteObject(folder, "handcursor", "button", ObjectPicture(64), "nothing");
    folder.WriteLines("Info/screens.txt", { "\\Info\\Objects\\introscreen\\introscreen.txt",
                                               "\\Info\\Objects\\tools\\tools.txt", "\\Info\\Objects\\cursors\\cursors.txt" });
    folder.WriteLines("Info/globalgameobjects.txt", { "\\Info\\Objects\\handcursor\\handcursor.txt" });
}

std::shared_ptr<GameLogicLayer> StartBusyGame(const BusyScreen& screen)
{
    SetDataReportQuiet(true);
    CreateGlobalRegistries();
    auto layer = std::make_shared<GameLogicLayer>();
    LoadGlobalObjects(0, layer);
    layer->Initialize(0);
    layer->TurnOn();
    layer->MapMouseCoords(400, 300);
    // A screen whose child count differs from `objects` means the load failed. StopBusyGame then
    // resets layer, so null is returned.
    if (!layer->CurrentScreen() || layer->CurrentScreen()->Children().Count() != std::size_t(screen.objects))
        StopBusyGame(layer);
    return layer;
}

void StopBusyGame(std::shared_ptr<GameLogicLayer>& layer)
{
    // The check allows a layer already reset by a failed start.
    if (layer)
        layer->Release();
    layer.reset();
    DropGlobalRegistries();
}

} // namespace bc::bench
