#pragma once

#include "logic/GameLogicLayer.h"
#include "platform/pictures/Surface.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A small game written into a temporary folder for the benchmarks: one busy
// screen of colour-keyed objects on a background, the tool bar, the cursors
// and the hand cursor, played by a game logic layer.
namespace bc::bench {

// A game folder in the temporary folder, deleted at exit.
class BenchGameFolder {
public:
    BenchGameFolder();
    ~BenchGameFolder();
    BenchGameFolder(const BenchGameFolder&) = delete;
    BenchGameFolder& operator=(const BenchGameFolder&) = delete;

    // Makes it the game folder; false when it could not be made.
    bool Usable() const;
    void Write(const std::string& relative, const std::string& bytes) const;
    void WriteLines(const std::string& relative, const std::vector<std::string>& lines) const;

private:
    std::filesystem::path m_root;
};

struct BusyScreen {
    int objects = 50;
    int side = 64;    // each object's picture is side x side
    int columns = 10; // objects a row
    int stepX = 78;   // from one object to the next in a row
    int stepY = 110;  // from one row to the next
};

// Writes the game: "introscreen" holds the objects ("thing0", "thing1", ...).
void WriteBusyGame(const BenchGameFolder& folder, const BusyScreen& screen);

// The game's registries and a turned-on layer showing the busy screen, the
// pointer at (400, 300); null when the screen did not load all its objects.
std::shared_ptr<GameLogicLayer> StartBusyGame(const BusyScreen& screen);
// Releases the layer and the registries.
void StopBusyGame(std::shared_ptr<GameLogicLayer>& layer);

} // namespace bc::bench
