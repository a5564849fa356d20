#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace bc {

// The starter game of `brindlecraft --new-game DIR`: a small game that passes
// the data check and plays, for an author to change rather than write from
// nothing. An intro with a play button, a hall with two doors, a room with a
// ball that bounces with a sound when clicked, the tool bar with the hand, the
// cursors and the exit question, what the windows before the game show, and a
// README.md that points into the reference for authors. Its pictures and
// sounds are plain shapes and tones made by the program (app/NewGameArt.h).
//
// The screens and where to click (picture pixels): the play button (400, 300)
// on the intro; the door to the room (260, 300) and the door back (540, 300)
// in the hall; the ball (400, 360) and the door back (100, 300) in the room;
// the hand tool (92, 532); on the exit question, yes (321, 332), no (479, 332).

// The files of the game, each as its path from the game folder ("/"
// separators, the letter case the data files use) and its bytes.
std::vector<std::pair<std::string, std::string>> NewGameFiles(const std::string& name);

struct NewGameResult {
    bool ok = false;
    std::string error; // why nothing (or not everything) was written
    int filesWritten = 0;
};

// Writes the game into a folder that is missing or empty (made when missing);
// a folder that holds anything is refused and left as it is. An empty name
// takes the folder's name.
NewGameResult WriteNewGame(const std::filesystem::path& folder, std::string name);

// `brindlecraft --new-game DIR [--name NAME]`: 0 when the game was written,
// 1 otherwise (the reason on err).
int RunNewGame(const std::filesystem::path& folder, const std::optional<std::string>& name, std::ostream& out,
    std::ostream& err);

} // namespace bc
