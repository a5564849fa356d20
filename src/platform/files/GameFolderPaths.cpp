/*
 * Turns game paths into real paths. SplitGamePath cuts a path into components and refuses any that
 * would leave the game folder. The resolvers then match each component against cached listings of
 * the game folder and, when the player's files live beside it, of the player's folder. Lookups for
 * reading try the player's folder first, where a copy wins and a deletion mark hides the game's
 * file, and then the game folder. Writes resolve into the game folder or into a mirror of its
 * folders in the player's folder, made as needed, and each path through a symbolic link is checked
 * by StaysInside against its root.
 */
#include "platform/files/GameFolderPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace bc::platform::files {
namespace {

bool IsSeparator(char c)
{
    // Both separators are accepted, so "\Info\a" and "/Info/a" split alike.
    return c == '\\' || c == '/';
}

bool IsInside(const fs::path& path, const fs::path& root)
{
    // Compares whole path elements, not characters, so "/g/ab" is not inside "/g/a". A path equal
    // to the root counts as inside.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// An entry found through the listings; a link on the way is followed and checked.
bool CheckLinks(Resolved& resolved, const std::string& root, std::string_view gamePath)
{
    // An entry not reached through a link needs no check, and its folder flag from the listing
    // stands.
    if (!resolved.throughLink)
        return true;
    std::error_code error;
    // A link whose target is missing fails here, even when it points inside the root.
    if (!StaysInside(resolved.real, root, gamePath) || !fs::exists(fs::path(resolved.real), error))
        return false;
    // is_directory follows the link, so the folder flag describes the target, not the link.
    resolved.folder = fs::is_directory(fs::path(resolved.real), error);
    return true;
}

// The last component inside the folder that ResolveFolders found.
std::optional<Resolved> ResolveLast(FolderListings& listings, const Resolved& folder, std::string_view last,
    OnMiss onMiss)
{
    std::optional<Entry> entry = listings.Find(folder.real, last, onMiss);
    if (!entry)
        return std::nullopt;
    // throughLink is true when any folder on the way, or the last entry itself, is a link.
    return Resolved { JoinPath(folder.real, entry->name), folder.throughLink || entry->link, entry->folder };
}

std::optional<std::string> ResolveForWriteInGame(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    const Resolved* folder = state.gameListings.ResolveFolders(state.canonical, components, components.size() - 1,
        OnMiss::ListAgain);
    if (!folder || (folder->throughLink && !StaysInside(folder->real, state.canonical, gamePath)))
        return std::nullopt;
    std::string_view last = components.back();
    std::optional<Entry> entry = state.gameListings.Find(folder->real, last, OnMiss::ListAgain);
    // An existing entry is written under its real spelling, while a new file keeps the caller's
    // spelling.
    std::string real = JoinPath(folder->real, entry ? std::string_view(entry->name) : last);
    // The last component may be a link, or a dangling one that writing would create.
    if ((folder->throughLink || !entry || entry->link) && !StaysInside(real, state.canonical, gamePath))
        return std::nullopt;
    return real;
}

// The player's folder mirrors the game folder's folders: each folder on the
// way is the player's own when there is one, else the game folder's (made in
// the player's folder, with the game's spelling); a folder that neither has
// refuses the write, as it would in the game folder.
std::optional<std::string> ResolveForWriteBeside(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    // mine walks the player's folder and theirs the game folder, one component at a time.
    std::string mine = state.player;
    // Once a folder of the player's on the way is missing, nothing below it is looked up in the
    // player's listings.
    bool mineExists = state.playerListings.List(mine, false) != nullptr;
    bool mineThroughLink = false;
    std::optional<std::string> theirs = state.canonical;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        std::optional<Entry> own = mineExists ? state.playerListings.Find(mine, components[i], OnMiss::TrustCache)
                                              : std::nullopt;
        std::optional<Entry> game = theirs ? state.gameListings.Find(*theirs, components[i], OnMiss::ListAgain)
                                           : std::nullopt;
        // theirs drops out at the first component that is not a game folder and stays gone for the
        // rest of the path.
        if (game && game->folder)
            theirs = JoinPath(*theirs, game->name);
        else
            theirs.reset();
        if (own) {
            mine = JoinPath(mine, own->name);
            mineThroughLink |= own->link;
        } else if (theirs) {
            // Example: for "\Info\Screens\x.sav" with the player holding only Info, Info is the
            // player's own and Screens takes the game's spelling. mineExists turns false, so the
            // folder is made below.
            mine = JoinPath(mine, game->name);
            mineExists = false;
        } else {
            return std::nullopt;
        }
    }
    if (mineThroughLink && !StaysInside(mine, state.player, gamePath))
        return std::nullopt;
    std::string_view last = components.back();
    std::optional<Entry> own = mineExists ? state.playerListings.Find(mine, last, OnMiss::TrustCache) : std::nullopt;
    std::optional<Entry> game = !own && theirs ? state.gameListings.Find(*theirs, last, OnMiss::ListAgain)
                                               : std::nullopt;
    // The game's spelling of the last name is used only when the player has no entry for it.
    const std::string real = JoinPath(mine, own ? std::string_view(own->name) : game ? std::string_view(game->name) : last);
    if ((mineThroughLink || !own || own->link) && !StaysInside(real, state.player, gamePath))
        return std::nullopt;
    // Folders are made only after the link checks have passed.
    if (!mineExists && !MakeFolders(mine)) {
        Report("cannot make the player's folder for", gamePath);
        return std::nullopt;
    }
    return real;
}

} // namespace

void Report(std::string_view what, std::string_view gamePath)
{
    // The views are printed with a precision, since a string_view need not end in NUL.
    std::fprintf(stderr, "[files] %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
        static_cast<int>(gamePath.size()), gamePath.data());
}

FolderState& State()
{
    static FolderState state;
    return state;
}

bool StaysInside(const std::string& real, const std::string& root, std::string_view gamePath)
{
    std::error_code error;
    // canonical fails for a missing path. symlink_status then tells a missing file apart from a
    // dangling link.
    fs::path target = fs::canonical(fs::path(real), error);
    if (error) {
        // A missing file is fine (it is about to be written); a dangling link
        // is not, because writing through it would create its target.
        if (!fs::is_symlink(fs::symlink_status(fs::path(real), error)))
            return true;
    } else if (IsInside(target, fs::path(root))) {
        return true;
    }
    // The message names the game folder only when the root is the game folder's canonical path.
    Report(root == State().canonical ? "symbolic link leading out of the game folder refused"
                                     : "symbolic link leading out of the player's folder refused",
        gamePath);
    return false;
}

std::optional<Components> SplitGamePath(std::string_view gamePath)
{
    const FolderState& state = State();
    if (state.text.empty()) {
        Report("no game folder set; refused", gamePath);
        return std::nullopt;
    }
    std::string_view rest = gamePath;
    const std::string_view prefix = state.text;
    // The prefix is matched without case and must end at a separator or at the path's end, so
    // "/games/x2/a" is not taken as inside the game folder "/games/x". A prefix of "/" needs no
    // separator after it.
    if (rest.size() >= prefix.size() && EqualsFolded(rest.substr(0, prefix.size()), prefix)
        && (rest.size() == prefix.size() || IsSeparator(rest[prefix.size()]) || prefix.back() == '/'))
        rest.remove_prefix(prefix.size());
    else if (!rest.empty() && rest.front() == '/') {
        Report("absolute path outside the game folder refused", gamePath);
        return std::nullopt;
    } else if (rest.size() >= 2 && rest[1] == ':') {
        Report("drive path refused", gamePath);
        return std::nullopt;
    }

    Components components;
    components.reserve(8);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        std::string_view component = rest.substr(0, end);
        // The separator after the component is skipped too, unless the component ran to the end.
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        // Empty components from doubled or leading separators are dropped, and so is ".".
        if (component.empty() || component == ".")
            continue;
        // ".." takes back the component before it, as Windows reads such a
        // path, without looking at the disk: a folder that is a link is left
        // the way it was entered, never through its target's parent.
        if (component == "..") {
            // Example: "\..\a" is refused, while "\Info\..\a" gives the single component "a".
            if (components.empty()) {
                Report("path leaving the game folder refused", gamePath);
                return std::nullopt;
            }
            components.pop_back();
            continue;
        }
        // A NUL would cut the name short in the C calls that receive real paths.
        if (component.find('\0') != std::string_view::npos) {
            Report("path with a NUL character refused", gamePath);
            return std::nullopt;
        }
        components.push_back(component);
    }
    return components;
}

std::optional<Resolved> ResolveInGame(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    // No components means the game folder itself, a folder not reached through a link.
    if (components.empty())
        return Resolved { state.canonical, false, true };
    const Resolved* folder = state.gameListings.ResolveFolders(state.canonical, components, components.size() - 1,
        OnMiss::ListAgain);
    if (!folder)
        return std::nullopt;
    std::optional<Resolved> resolved = ResolveLast(state.gameListings, *folder, components.back(), OnMiss::ListAgain);
    if (!resolved || !CheckLinks(*resolved, state.canonical, gamePath))
        return std::nullopt;
    return resolved;
}

PlayerLookup LookInPlayerFolder(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    PlayerLookup lookup;
    // The game folder itself is always the game's.
    if (!state.Beside() || components.empty())
        return lookup;
    const Resolved* folder = state.playerListings.ResolveFolders(state.player, components, components.size() - 1,
        OnMiss::TrustCache);
    if (!folder)
        return lookup;
    if (std::optional<Resolved> mine = ResolveLast(state.playerListings, *folder, components.back(), OnMiss::TrustCache)) {
        lookup.resolved = std::move(*mine);
        // A player's entry that leads out of the player's folder, or dangles, makes the lookup
        // Refused. ResolveExistingEntry then hides the game's file too.
        lookup.found = CheckLinks(lookup.resolved, state.player, gamePath) ? PlayerLookup::Found::Copy
                                                                          : PlayerLookup::Found::Refused;
        return lookup;
    }
    // A deletion mark counts only when the player has no entry. It is found by folded name in the
    // folder where the entry would be.
    const Listing* listing = state.playerListings.List(folder->real, false);
    if (listing && listing->deleted.contains(Folded(components.back())))
        lookup.found = PlayerLookup::Found::Deleted;
    return lookup;
}

std::optional<Resolved> ResolveExistingEntry(std::string_view gamePath)
{
    std::optional<Components> components = SplitGamePath(gamePath);
    if (!components)
        return std::nullopt;
    PlayerLookup mine = LookInPlayerFolder(*components, gamePath);
    if (mine.found == PlayerLookup::Found::Copy)
        return mine.resolved;
    // Refused or Deleted give nothing, and the game folder is not consulted.
    if (mine.found != PlayerLookup::Found::Nothing)
        return std::nullopt;
    return ResolveInGame(*components, gamePath);
}

std::optional<std::string> ResolveForWrite(const Components& components, std::string_view gamePath)
{
    if (components.empty()) {
        Report("the game folder itself is not a file; refused", gamePath);
        return std::nullopt;
    }
    return State().Beside() ? ResolveForWriteBeside(components, gamePath)
                            : ResolveForWriteInGame(components, gamePath);
}

bool MakeFolders(const std::string& folder)
{
    std::vector<fs::path> missing;
    std::error_code error;
    // Walks up, collecting each ancestor that does not exist, until it reaches one that exists or
    // the root, whose parent is itself.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    // Folders are made from the outermost down with mode 0700. EEXIST is accepted, so a folder
    // made in the meantime does not fail.
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        if (::mkdir(at->c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    // The player's listings may have recorded these folders as missing, so all of them are cleared
    // when any folder was made.
    if (!missing.empty())
        State().playerListings.Clear();
    // The result is whether a folder now stands there; an existing file of that name gives false.
    return fs::is_directory(fs::path(folder), error);
}

} // namespace bc::platform::files
