/*
 * Writes synthetic cell and play-area data files and sounds into the test game folder, so arcade
 * game objects can be loaded from them. WriteCellData is the building block: the shooter, bobbler
 * and breaker writers call it once for each cell. Send, LastSound and ParentMessages let tests
 * drive a play area and see what it did.
 */
#include "support/ArcadeFixture.h"

#include "audio/DShowObj.h"
#include "scene/ObjectFactory.h"

namespace bc::test {
namespace {

// "\Info\games\x.txt" as a path relative to the folder, without ".txt".
std::string Stem(const std::string& dataPath)
{
    // Assumes a single leading backslash and a four-character extension; both are cut off by
    // position.
    std::string relative = dataPath.substr(1);
    for (char& c : relative)
        if (c == '\\')
            c = '/';
    return relative.substr(0, relative.size() - 4);
}

// Reverses Stem's slash change and puts a leading backslash in front, giving a path in the game's
// own form.
std::string GamePathOf(const std::string& stem)
{
    std::string path = "\\" + stem;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

} // namespace

ArcadeTest::ArcadeTest() = default;

// Writes a picture, state, animation and frame files, and a sounds file if there are any sounds.
// The main data file names the others by game path.
void ArcadeTest::WriteCellData(const std::string& dataPath, int width, int height, const std::vector<CellSound>& sounds)
{
    const std::string stem = Stem(dataPath);
    const std::string game = GamePathOf(stem);
    WritePicture(stem + ".bmp", width, height, 0x3060C0);
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    WriteLines(stem + "_states.txt", { "default", "nothing", "normal", "nothing", "-", "-", "bad", "nothing", "hit",
                                         "nothing", "-", "-" });
    WriteLines(stem + "_anim.txt", { game + ".bmp", game + "_frames.txt", "normal", "100", "loop", "nothing", "n",
                                       "statedone", "hit", "100", "loop", "nothing", "x", "statedone" });
    // Both frames cover the whole picture, from 0,0 to width by height.
    WriteLines(stem + "_frames.txt",
        { "n", "nothing", "stable", "stable", "0", "0", w, h, "-", "x", "nothing", "stable", "stable", "0", "0", w, h, "-" });
    std::string soundLines;
    for (const CellSound& sound : sounds) {
        const std::string file = stem + "_" + sound.name + ".wma";
        // Long and short sounds are copies of sample files with different lengths; LastSound tells
        // them apart by duration.
        CopySound(sound.longSound ? "tone1s.wma" : "short.wma", file);
        soundLines += Lines({ sound.name, GamePathOf(file.substr(0, file.size() - 4)) + ".wma", "nonloop", "-" });
    }
    // The sounds file is written only when there are sounds; otherwise the main file names
    // "nothing" in its place.
    if (!sounds.empty())
        folder.Write(stem + "_sounds.txt", soundLines);
    WriteLines(stem + ".txt", { game + "_states.txt", game + "_anim.txt", sounds.empty() ? "nothing" : game + "_sounds.txt",
                                  "nothing", "-" });
}

// cellFileLine becomes the last line of area_data.txt. The returned game path points at the area
// file, which places the area at 0,0 with size 800 by 600.
std::string ArcadeTest::WritePlayArea(const std::string& type, const std::string& cellFileLine)
{
    WriteLines("Info/games/area_states.txt", { "default", "nothing", "nothing", "nothing", "-", "-" });
    WriteLines("Info/games/area_data.txt",
        { "<CurrentDirectory>\\area_states.txt", "nothing", "nothing", "nothing", "-", cellFileLine });
    WriteLines("Info/games/area.txt", { type, "area", "0", "0", "800", "600", "<CurrentDirectory>\\area_data.txt",
                                          "nothing", "" });
    return "\\Info\\games\\area.txt";
}

void ArcadeTest::WriteShooterFiles(const std::vector<std::string>& cellFiles, const std::string& formations)
{
    WriteLines("Info/games/cells.txt", { "shooter cells", "7", "1", "<CurrentDirectory>\\celllist.txt", "-", "-" });
    std::string list;
    for (const std::string& file : cellFiles) {
        list += "<CurrentDirectory>\\" + file + "\r\n";
        // Comparing addresses marks the first entry even when names repeat. That cell is 40 wide
        // and the others are 30.
        const bool cannon = &file == &cellFiles.front();
        WriteCellData("\\Info\\games\\" + file, cannon ? 40 : 30, 20,
            { { "hit", false }, { "fire", true } });
    }
    folder.Write("Info/games/celllist.txt", list);
    if (!formations.empty())
        folder.Write("Info/shooterdata.txt", formations);
}

void ArcadeTest::WriteBobblerFiles()
{
    WriteCellData("\\Info\\games\\gooddata.txt", 40, 40, { { "owww", true } });
    for (int i = 1; i <= 6; ++i)
        WriteCellData("\\Info\\games\\cell" + std::to_string(i) + "data.txt", 40, 40, { { "hit", false }, { "owww", true } });
}

void ArcadeTest::WriteBreakerFiles()
{
    for (int i = 1; i <= 5; ++i)
        WriteCellData("\\Info\\games\\cell" + std::to_string(i) + "data.txt", 40, 20, { { "bounce", false } });
    WriteCellData("\\Info\\games\\balldata.txt", 10, 10, { { "bounce", false }, { "hit", true } });
    WriteCellData("\\Info\\games\\paddledata.txt", 80, 10);
}

void ArcadeTest::Send(GameObject& area, const std::string& message)
{
    bool isValid = false;
    // The validity flag is required by HandleMessage but its result is ignored.
    area.HandleMessage(message, nullptr, false, isValid);
}

std::string ArcadeTest::LastSound(const GameObject& cell)
{
    // A cell with no player, or a duration of zero or less, counts as no sound. Under 0.75 s
    // counts as "short" and anything longer as "long".
    DShowObj* player = cell.GetDShowObj();
    const double seconds = player ? player->GetDuration() : 0.0;
    return seconds <= 0 ? "" : seconds < 0.75 ? "short" : "long";
}

std::string ArcadeTest::ParentMessages() const
{
    std::string text;
    // Joins the parent's messages with single spaces and no leading space.
    for (const std::string& message : parent->messages)
        text += (text.empty() ? "" : " ") + message;
    return text;
}

} // namespace bc::test
