#pragma once

#include "platform/files/FolderListings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How game paths become real paths, in the game folder and in the player's
// folder beside it: the inside of GameFolder.cpp, shared by its file operations.
namespace bc::platform::files {

void Report(std::string_view what, std::string_view gamePath);

struct FolderState {
    std::string text;      // the game folder as given, made absolute, no trailing separator
    std::string canonical; // the real game folder, for containment checks
    // The real folder of the player's files beside the game folder; empty when
    // they live in the game folder itself.
    std::string player;
    FolderListings gameListings { FolderListings::Marks::Ignore };
    FolderListings playerListings { FolderListings::Marks::Read };

    bool Beside() const { return !player.empty(); }
    // The listings of the folders that writes go to.
    FolderListings& WrittenListings() { return Beside() ? playerListings : gameListings; }
    const std::string& WrittenRoot() const { return Beside() ? player : canonical; }
};

FolderState& State();

// The components of a game path below the game folder, with "." left out and
// each ".." taking back the component before it; nothing when the path is
// refused (reported), a ".." that would climb above the game folder included.
std::optional<Components> SplitGamePath(std::string_view gamePath);

// True when the path, with every symbolic link followed, stays inside the
// root. Reports when it does not.
bool StaysInside(const std::string& real, const std::string& root, std::string_view gamePath);

// An existing entry of the game folder alone.
std::optional<Resolved> ResolveInGame(const Components& components, std::string_view gamePath);

// What the player's folder says about a path: its own copy, a mark that the
// file was deleted, or nothing (the game folder's copy counts).
struct PlayerLookup {
    enum class Found { Nothing, Copy, Deleted, Refused } found = Found::Nothing;
    Resolved resolved;
};
PlayerLookup LookInPlayerFolder(const Components& components, std::string_view gamePath);

// An existing entry as the game sees it: the player's copy first.
std::optional<Resolved> ResolveExistingEntry(std::string_view gamePath);

// The real path to write to: existing components are matched without regard
// to case, the missing last component keeps the given spelling. Beside a game
// folder that cannot be written it is in the player's folder, whose missing
// folders are made. Nothing when refused or when a folder on the way is
// missing (reported by the caller).
std::optional<std::string> ResolveForWrite(const Components& components, std::string_view gamePath);

// Makes the folder and every missing folder above it, private to the user.
bool MakeFolders(const std::string& folder);

} // namespace bc::platform::files
