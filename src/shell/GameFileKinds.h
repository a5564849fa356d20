#pragma once

#include <span>
#include <string_view>

// Every kind of file that the game reads from a game folder or writes for the
// player, as the reference for authors names it (docs/authoring/). The
// starter game's README lists them, and a test holds the reference to them.
namespace bc {

struct GameFileKind {
    // The name the reference gives the kind, such as "state file".
    std::string_view name;
    // A fixed path from the game folder on, or where files of the kind are named.
    std::string_view where;
    // The page of the reference that describes it, in docs/authoring/.
    std::string_view page;
};

std::span<const GameFileKind> GameFileKinds();

} // namespace bc
