#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The player's own folders, as the desktop names them (the XDG base and user
// folders): where a game keeps the player's files when its folder cannot be
// written, and where screenshots go.
namespace bc::platform {

// Looks up an environment variable: null when it is not set.
using Environment = std::function<const char*(const char*)>;
// The process's own environment; a missing HOME is the password database's home folder.
const Environment& ProcessEnvironment();

// The user's home folder (HOME); nothing when it is not known.
std::optional<std::filesystem::path> HomeFolder(const Environment& environment);

// Where the player's files for a game folder go when that folder cannot be
// written: $XDG_DATA_HOME/brindlecraft/NAME (XDG_DATA_HOME unset, empty or
// relative means ~/.local/share). NAME is the game folder's base name made
// safe, a dash and eight hex digits of a hash of its canonical path, so two
// games with the same base name keep apart ("game-1f3a09c2"). Nothing when no
// home folder is known.
std::optional<std::filesystem::path> PlayerFolderFor(const std::filesystem::path& canonicalGameFolder,
    const Environment& environment);

// The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR
// line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), else ~/Pictures.
// Nothing when no home folder is known and none is set.
std::optional<std::filesystem::path> PicturesFolder(const Environment& environment);

// The folder of the player's own settings that belong to no game:
// $XDG_CONFIG_HOME/brindlecraft (XDG_CONFIG_HOME unset, empty or relative
// means ~/.config). Nothing when no home folder is known and none is set.
std::optional<std::filesystem::path> PlayerSettingsFolder(const Environment& environment);

} // namespace bc::platform
