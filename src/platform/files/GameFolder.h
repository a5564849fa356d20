#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files of the game folder.
//
// The game names its files the way data copied from Windows media does: a path
// relative to the game folder that begins with "\" and uses backslashes, with
// any letter case ("\Info\Screens\Intro\intro.txt"). Callers may also pass the
// "full path" that the data formats build, the game folder's own path
// (GameFolderPath()) followed by such a relative path. Each component is
// matched without regard to case against the real folder. A ".." component
// takes back the one before it, as on Windows ("\Info\Screens\..\a.txt" is
// "\Info\a.txt"), whether or not that one exists or is a link. A path that
// would leave the game folder (a ".." above it, an absolute path that is not
// inside it, a symbolic link that points out of it) is refused and reported,
// never opened.
//
// The player's files. Every file the game writes goes through the functions
// below, and goes to the player's folder: the game folder itself when it can be
// written, as game folders copied from Windows media expect. A folder that cannot
// be written (installed by a package, a mounted CD image) gets a folder of its
// own for the player instead, under the user's data folder (or the folder that
// SetDataDirectory names): writes go there, mirroring the game folder's
// folders, and reads look there first, so the player's copy of a file hides
// the game's. Deleting a file that the game folder holds leaves a mark in the
// player's folder, so the game's copy stays hidden until the file is written
// again. Nothing is ever written outside these two folders.
namespace bc::platform {

// Names the folder for the player's files of every game folder set after this
// (created when missing); nothing returns to the rule above. The game folder
// itself means the rule's first case.
void SetDataDirectory(std::optional<std::filesystem::path> folder);

// Sets the game folder (must exist) and chooses the player's folder for it.
// Returns false when the folder does not exist.
bool SetGameFolder(const std::filesystem::path& folder);
// Forgets the game folder: every game path is refused until the next SetGameFolder.
void ClearGameFolder();
// The game folder as text with no trailing separator ("" before SetGameFolder).
const std::string& GameFolderPath();

// True when the player's files live in a folder of their own beside the game folder.
bool PlayerFilesBeside();
// The real folder that holds the player's files (the game folder, or the
// player's folder, created when missing); nothing without a game folder or
// when it cannot be created.
std::optional<std::filesystem::path> PlayerFolder();

// True when the folder holds a game: an "Info" folder with the screen list
// "screens.txt" in it, in any letter case.
bool HoldsGame(const std::filesystem::path& folder);

// The real path of an existing file or folder, or nothing (missing or refused),
// for reading only: the player's copy when there is one.
std::optional<std::filesystem::path> ResolveExisting(std::string_view gamePath);

// True when the path names a file (not a folder).
bool GameFileExists(std::string_view gamePath);
// The whole file as bytes; nothing when missing, refused or unreadable. Small
// files come from the file cache (platform/files/FileCache.h) while it holds them
// as they are on the disk.
std::optional<std::string> ReadGameFile(std::string_view gamePath);
// The same without a copy of a file that a GameFileReadScope or the file
// cache keeps; null when missing, refused or unreadable.
std::shared_ptr<const std::string> ReadGameFileShared(std::string_view gamePath);
// The same read from the disk every time, past every cache.
std::optional<std::string> ReadGameFileFromDisk(std::string_view gamePath);
// Replaces the file atomically and durably: a temporary file in the same
// folder is written and synced, renamed over the old one, and the folder is
// synced, so a crash leaves either the old or the new complete file. A
// temporary file left by a write cut short is removed by the next write of
// the same file. The folders on the way must exist in the game folder (or the
// player's folder).
bool WriteGameFileAtomic(std::string_view gamePath, std::string_view bytes);
bool AppendGameFile(std::string_view gamePath, std::string_view bytes);
// Deletes the file, read-only or not; true when it is gone afterwards.
bool DeleteGameFile(std::string_view gamePath);
bool CopyGameFile(std::string_view fromGamePath, std::string_view toGamePath);
// Names of the files (not folders) in a folder of the game, in sorted order;
// beside a game folder that cannot be written, the game's and the player's
// together, each name once.
std::vector<std::string> ListGameFolder(std::string_view gameFolderPath);
// Forgets cached folder listings and cached files (after files changed behind
// the game's back).
void RefreshGameFolderListings();

// Who learns, by real path, of each file the game reads (a whole file, or a
// sound file found for playing) and of each file it writes or deletes: the
// live reload, which must know what a screen was built from and which changes
// are the game's own. One observer; an empty one for none.
enum class FileAccess { Read, Written };
using GameFileObserver = std::function<void(const std::filesystem::path& realPath, FileAccess access)>;
void SetGameFileObserver(GameFileObserver observer);

// While one lives, ReadGameFile keeps the small files it reads and gives them
// again without reading: an object tree names many files more than once
// (objects that share a data file, frames that share a region file). Any
// write, append or delete through this module forgets what was kept, and so
// does the end of the outermost scope.
class GameFileReadScope {
public:
    GameFileReadScope();
    ~GameFileReadScope();
    GameFileReadScope(const GameFileReadScope&) = delete;
    GameFileReadScope& operator=(const GameFileReadScope&) = delete;
};

} // namespace bc::platform
