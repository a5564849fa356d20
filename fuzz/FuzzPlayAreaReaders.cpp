/*
 * Runs fuzz input through the arcade play-area readers by writing a small arcade game folder
 * around the input and then playing the room built from it. RunFormation takes the whole input as
 * the formation file and reads it directly before play. RunCellFile splits the input into a cell
 * file and the cell list that file points to. Both first call WriteArcade so that every other file
 * the room needs exists, because building reads them. PlayArcade then loads the globals, builds
 * the room, collects its play-area children and drives two rounds of messages, timer ticks,
 * pointer events and drawing before releasing the tree.
 */
#include "FuzzReaders.h"
#include "FuzzSandbox.h"

#include "arcade/PlayAreaFiles.h"
#include "arcade/PlayAreaObject.h"
#include "shell/DataReport.h"
#include "shell/GameFiles.h"

// The readers of the arcade play areas: the shooter's formation file, and a
// play area's cell file with the shooter's cell list. Each input is played: a
// room holds a shooter, a bobbler and a breaker that read the files, build
// their fields, start, tick, take the pointer and their messages, and end.
namespace bc::fuzz {
namespace {

using namespace sandbox;

// Written relative to the folder root rather than under kFolder, unlike the two cell files below.
constexpr std::string_view kFormationRelative = "Info/shooterdata.txt";
// The play areas' data file (areadata.txt) names this file as <CurrentDirectory>\cellinput.txt.
constexpr std::string_view kCellFile = "cellinput.txt";
constexpr std::string_view kCellList = "celllist.txt";
// The lines of a cell file; what follows in a cell file input is the cell list.
constexpr std::size_t kCellFileLines = 6;

// The cell file used when the input is the formation; its fourth line points at the cell list
// below.
std::string DefaultCellFile()
{
    return JoinLines({ "cells", "3", "1", "<CurrentDirectory>\\celllist.txt", "-", "-" });
}

// Each entry names the shared cell data file that WriteArcade puts under kFolder.
std::string DefaultCellList()
{
    return JoinLines({ "\\Info\\Fuzz\\celldata.txt", "\\Info\\Fuzz\\celldata.txt", "\\Info\\Fuzz\\celldata.txt" });
}

// Writes the arcade room and its play areas, and the cells that the bobbler
// and the breaker take from "\Info\arcade\" (some of them missing).
void WriteArcade(const test::TempGameFolder& folder)
{
    // Only files under kFolder go through this helper; the Info/arcade/ cells are written by path
    // below.
    auto write = [&](std::string_view name, const std::string& bytes) {
        folder.Write(std::string(kFolder) + std::string(name), bytes);
    };
    write("cellstates.txt", JoinLines({ "default", "nothing", "idle", "nothing", "-", "-",
                                "bad", "tone", "walk", "nothing", "-", "-" }));
    write("cellsounds.txt", JoinLines({ "hit", "<CurrentDirectory>\\tone.wav", "nonloop", "nothing",
                                "bounce", "<CurrentDirectory>\\tone.wav", "nonloop", "nothing" }));
    const std::string cell = JoinLines({ "\\Info\\Fuzz\\cellstates.txt", "\\Info\\Fuzz\\anim.txt", "\\Info\\Fuzz\\cellsounds.txt",
        "nothing", "-" });
    write("celldata.txt", cell);
    // Every one of these cell names gets the same data as celldata.txt.
    for (const char* name : { "gooddata.txt", "cell1data.txt", "cell2data.txt", "cell3data.txt", "balldata.txt", "paddledata.txt" })
        folder.Write(std::string("Info/arcade/") + name, cell);
    write("areadata.txt", JoinLines({ "<CurrentDirectory>\\states.txt", "nothing", "nothing", "nothing", "-",
                              "<CurrentDirectory>\\cellinput.txt" }));
    write("shooterarea.txt", Descriptor("playareashooter", "shooter", "<CurrentDirectory>\\areadata.txt", "nothing"));
    write("bobblerarea.txt", Descriptor("playareabobbler", "bobbler", "<CurrentDirectory>\\areadata.txt", "nothing"));
    write("breakerarea.txt", Descriptor("playareablinker", "breaker", "<CurrentDirectory>\\areadata.txt", "nothing"));
    // Only the shooter's line carries position overrides; the other two areas take their
    // descriptor's values.
    write("arcadechildren.txt", JoinLines({ "\\Info\\Fuzz\\shooterarea.txt xpos_0 ypos_0", "\\Info\\Fuzz\\bobblerarea.txt",
                                    "\\Info\\Fuzz\\breakerarea.txt" }));
    write("arcade.txt", Descriptor("hall", "arcade", "nothing", "<CurrentDirectory>\\arcadechildren.txt"));
}

// Sends with no sender and discards the isValid result, so a rejected message is simply ignored.
void Send(GameObject& object, const std::string& message)
{
    bool isValid = false;
    object.HandleMessage(message, nullptr, false, isValid);
}

} // namespace

void ReaderSandbox::RunFormation(std::string_view input)
{
    // The arcade files go first, then the default cell files, and the input last, so the formation
    // is the only file taken from the input.
    WriteArcade(m_folder);
    m_folder.Write(std::string(kFolder) + std::string(kCellFile), DefaultCellFile());
    m_folder.Write(std::string(kFolder) + std::string(kCellList), DefaultCellList());
    m_folder.Write(std::string(kFormationRelative), input);
    // Reading the formation explicitly, with problem reporting, runs this reader even if the room
    // later fails to build.
    ReadFormationFile(g_strGamePath + kFormationFile, ReportProblems::Yes);
    PlayArcade();
}

void ReaderSandbox::RunCellFile(std::string_view input)
{
    WriteArcade(m_folder);
    std::size_t split = 0;
    // Finds the offset just past the sixth newline. Example: for "a\nb\nc\nd\ne\nf\ng\nh" the
    // split falls after "f\n", so the cell file holds six lines and the cell list is "g\nh". With
    // fewer than six newlines, split ends as npos, the whole input becomes the cell file and the
    // cell list is empty.
    for (std::size_t line = 0; line < kCellFileLines && split != std::string_view::npos; ++line) {
        split = input.find('\n', split);
        if (split != std::string_view::npos)
            ++split;
    }
    const std::string_view cellFile = input.substr(0, split == std::string_view::npos ? input.size() : split);
    const std::string_view cellList = split == std::string_view::npos ? std::string_view() : input.substr(split);
    m_folder.Write(std::string(kFolder) + std::string(kCellFile), cellFile);
    m_folder.Write(std::string(kFolder) + std::string(kCellList), cellList);
    // A fixed formation, so that in this reader only the cell files come from the input.
    m_folder.Write(std::string(kFormationRelative), "100 50 200 50 * 300 80 *");
    PlayArcade();
}

void ReaderSandbox::PlayArcade()
{
    LoadGlobals();
    // If the room fails to build, nothing else runs here; Run's ReleaseEverything still clears the
    // globals.
    GameObjectPtr room = Build("arcade.txt", m_top);
    if (!room)
        return;
    room->TurnOn();
    std::vector<std::shared_ptr<PlayAreaObject>> areas;
    // Only children that are play areas are driven; other children are left alone.
    for (const GameObjectPtr& child : room->Children().Snapshot())
        if (auto area = std::dynamic_pointer_cast<PlayAreaObject>(child))
            areas.push_back(area);

    // Two rounds; only after the first are the games ended and the room turned off and on, so the
    // second round plays after an end and a restart.
    for (int game = 0; game < 2; ++game) {
        for (const auto& area : areas) {
            Send(*area, "startgame");
            Send(*area, "selectcell1-a");
            Send(*area, "selectshot2");
        }
        Advance(400);
        for (const auto& area : areas) {
            // Clicks and moves where the cells are, then all over.
            for (const auto& cell : std::vector(area->AreaCells())) {
                area->UpdateGameObject(cell->xpos() + 4, cell->ypos() + 4, "handmouseclick");
                if (area->Stopped())
                    break;
            }
            area->UpdateGameObject(300, 200, "handmouseover");
            area->EnemyFire(200, 100);
        }
        SweepPointer(*room, *room);
        Advance(1500);
        Draw(*room);
        for (const auto& area : areas) {
            Send(*area, "acceptedcell");
            Send(*area, "replaygame");
            Send(*area, "restartgame");
        }
        Advance(3000);
        for (const auto& area : areas)
            Send(*area, "stopgame");
        Advance(100);
        if (game == 0) {
            for (const auto& area : areas)
                area->EndGame(true);
            room->TurnOff();
            room->TurnOn();
        }
    }
    Draw(*room);
    // The final advance lets timers that are still pending come due after the tree is released.
    ReleaseTree(room);
    Advance(100);
}

} // namespace bc::fuzz
