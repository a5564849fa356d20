/*
 * Maps a game path to a real file, under the game folder or, when State().Beside() holds, under
 * the player's folder as well. SplitGamePath turns the text into components and refuses absolute,
 * drive, ".." and NUL ones. ResolveFolders then walks the components through the listings and
 * records whether a link was passed. StaysInside canonicalises results reached through links and
 * refuses any that lead outside their root. Reads look in the player's folder first, where a
 * recorded deletion hides the game's file, and writes in beside mode mirror the game's folders
 * into the player's folder; everything shares the one FolderState from State().
 */
#include "platform/GameFolderPaths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace bc::platform::files {
namespace {

bool IsSeparator(char c)
{
    // Both separators split the same way, so "data\\maps/a" gives the same components as
    // "data/maps/a".
    return c == '\\' || c == '/';
}

bool IsInside(const fs::path& path, const fs::path& root)
{
    // The comparison goes by whole components, so "/game/data" and "/game" itself are inside
    // "/game", but "/gamex" is not.
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// An entry found through the listings; a link on the way is followed and checked.
bool CheckLinks(Resolved& resolved, const fs::path& root, std::string_view gamePath)
{
    // Entries reached without a link are taken as the listings give them; only link-followed
    // results are canonicalised and checked on disk.
    if (!resolved.throughLink)
        return true;
    std::error_code error;
    if (!StaysInside(resolved.real, root, gamePath) || !fs::exists(resolved.real, error))
        return false;
    // Folder-ness is read from the link's target, because the listing entry described the link
    // itself.
    resolved.folder = fs::is_directory(resolved.real, error);
    return true;
}

std::optional<fs::path> ResolveForWriteInGame(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    // Only the folders are resolved here; the last component may not exist yet.
    std::optional<Resolved> folder = ResolveFolders(state.gameListings, state.canonical, components,
        components.size() - 1, OnMiss::ListAgain);
    if (!folder || (folder->throughLink && !StaysInside(folder->real, state.canonical, gamePath)))
        return std::nullopt;
    std::string_view last = components.back();
    std::optional<Entry> entry = state.gameListings.Find(folder->real, last, OnMiss::ListAgain);
    // The listing's spelling is kept when the file exists, and the name as given is used for a new
    // file.
    fs::path real = folder->real / (entry ? entry->name : std::string(last));
    // The last component may be a link, or a dangling one that writing would create.
    if ((folder->throughLink || !entry || entry->link) && !StaysInside(real, state.canonical, gamePath))
        return std::nullopt;
    return real;
}

// The player's folder mirrors the game folder's folders: each folder on the
// way is the player's own when there is one, else the game folder's (made in
// the player's folder, with the game's spelling); a folder that neither has
// refuses the write, as it would in the game folder.
std::optional<fs::path> ResolveForWriteBeside(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    fs::path mine = state.player;
    bool mineExists = state.playerListings.List(mine, false) != nullptr;
    bool mineThroughLink = false;
    std::optional<fs::path> theirs = state.canonical;
    // Every component but the last is a folder, and the walk tracks the player's path and the
    // matching game folder side by side.
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        std::optional<Entry> own = mineExists ? state.playerListings.Find(mine, components[i], OnMiss::TrustCache)
                                              : std::nullopt;
        std::optional<Entry> game = theirs ? state.gameListings.Find(*theirs, components[i], OnMiss::ListAgain)
                                           : std::nullopt;
        std::error_code error;
        // A game entry counts as a folder when the listing says so, or when the path on disk is a
        // directory.
        if (game && (game->folder || fs::is_directory(*theirs / game->name, error)))
            theirs = *theirs / game->name;
        else
            theirs.reset();
        if (own) {
            mine /= own->name;
            mineThroughLink |= own->link;
        } else if (theirs) {
            mine /= game->name;
            mineExists = false;
        } else {
            // With no folder on either side, the write is refused.
            return std::nullopt;
        }
    }
    if (mineThroughLink && !StaysInside(mine, state.player, gamePath))
        return std::nullopt;
    std::string_view last = components.back();
    std::optional<Entry> own = mineExists ? state.playerListings.Find(mine, last, OnMiss::TrustCache) : std::nullopt;
    // The game is asked only when the player has no such entry, and only to borrow its spelling.
    std::optional<Entry> game = !own && theirs ? state.gameListings.Find(*theirs, last, OnMiss::ListAgain)
                                               : std::nullopt;
    const fs::path real = mine / (own ? own->name : game ? game->name : std::string(last));
    if ((mineThroughLink || !own || own->link) && !StaysInside(real, state.player, gamePath))
        return std::nullopt;
    // Folders are made only after every link check has passed, so a refused write leaves nothing
    // behind.
    if (!mineExists && !MakeFolders(mine)) {
        Report("cannot make the player's folder for", gamePath);
        return std::nullopt;
    }
    return real;
}

} // namespace

void Report(std::string_view what, std::string_view gamePath)
{
    // The %.*s format is used because string_views need not end in NUL.
    std::fprintf(stderr, "[files] %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
        static_cast<int>(gamePath.size()), gamePath.data());
}

FolderState& State()
{
    static FolderState state;
    return state;
}

std::optional<Resolved> ResolveFolders(FolderListings& listings, const fs::path& root, const Components& components,
    std::size_t count, OnMiss onMiss)
{
    // The walk starts at the root, with no link passed and folder set; with count 0 the result is
    // the root itself.
    Resolved resolved { root, false, true };
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Entry> entry = listings.Find(resolved.real, components[i], onMiss);
        if (!entry)
            return std::nullopt;
        resolved.real /= entry->name;
        resolved.throughLink |= entry->link;
        // folder describes only the last entry walked.
        resolved.folder = entry->folder;
    }
    return resolved;
}

bool StaysInside(const fs::path& real, const fs::path& root, std::string_view gamePath)
{
    std::error_code error;
    // canonical fails for a path that does not exist, and that case is sorted out below.
    fs::path target = fs::canonical(real, error);
    if (error) {
        // A missing file is fine (it is about to be written); a dangling link
        // is not, because writing through it would create its target.
        if (!fs::is_symlink(fs::symlink_status(real, error)))
            return true;
    } else if (IsInside(target, root)) {
        return true;
    }
    // Any root other than the game's canonical folder is reported as the player's.
    Report(root == State().canonical ? "symbolic link leading out of the game folder refused"
                                     : "symbolic link leading out of the player's folder refused",
        gamePath);
    return false;
}

std::optional<Components> SplitGamePath(std::string_view gamePath)
{
    const FolderState& state = State();
    // Without a game folder no path can be placed, so every path is refused.
    if (state.text.empty()) {
        Report("no game folder set; refused", gamePath);
        return std::nullopt;
    }
    std::string_view rest = gamePath;
    const std::string_view prefix = state.text;
    // The prefix must end at a separator or at the end of the path. For example, with prefix
    // "/game", "/games/x" is not stripped; a prefix ending in '/' already carries its separator.
    if (rest.size() >= prefix.size() && Folded(rest.substr(0, prefix.size())) == Folded(prefix)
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
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        std::string_view component = rest.substr(0, end);
        // The separator after a component is consumed too, so the next component starts cleanly.
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        // Doubled separators and "." vanish, so "a//./b" gives {a, b}.
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            Report("path leaving the game folder refused", gamePath);
            return std::nullopt;
        }
        if (component.find('\0') != std::string_view::npos) {
            Report("path with a NUL character refused", gamePath);
            return std::nullopt;
        }
        components.push_back(component);
    }
    // An empty path, or the prefix alone, gives no components, which means the game folder itself.
    return components;
}

std::optional<Resolved> ResolveInGame(const Components& components, std::string_view gamePath)
{
    FolderState& state = State();
    std::optional<Resolved> resolved = ResolveFolders(state.gameListings, state.canonical, components,
        components.size(), OnMiss::ListAgain);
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
    // The player's listings are trusted as cached, unlike the game's, which are listed again on a
    // miss.
    std::optional<Resolved> folder = ResolveFolders(state.playerListings, state.player, components,
        components.size() - 1, OnMiss::TrustCache);
    if (!folder)
        return lookup;
    std::optional<Entry> entry = state.playerListings.Find(folder->real, components.back(), OnMiss::TrustCache);
    if (entry) {
        lookup.resolved = Resolved { folder->real / entry->name, folder->throughLink || entry->link, entry->folder };
        // A player entry whose link leads out is Refused, and it does not fall back to the game's
        // copy.
        lookup.found = CheckLinks(lookup.resolved, state.player, gamePath) ? PlayerLookup::Found::Copy
                                                                          : PlayerLookup::Found::Refused;
        return lookup;
    }
    const Listing* listing = state.playerListings.List(folder->real, false);
    // A name recorded as deleted in the player's folder hides the game's file.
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
    // Both Refused and Deleted stop the lookup, so only Nothing reaches the game folder.
    if (mine.found != PlayerLookup::Found::Nothing)
        return std::nullopt;
    return ResolveInGame(*components, gamePath);
}

std::optional<fs::path> ResolveForWrite(const Components& components, std::string_view gamePath)
{
    if (components.empty()) {
        Report("the game folder itself is not a file; refused", gamePath);
        return std::nullopt;
    }
    return State().Beside() ? ResolveForWriteBeside(components, gamePath)
                            : ResolveForWriteInGame(components, gamePath);
}

bool MakeFolders(const fs::path& folder)
{
    std::vector<fs::path> missing;
    std::error_code error;
    // The walk climbs to the nearest existing ancestor and stops at a root, whose parent_path is
    // itself.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path())
            break;
    }
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        if (::mkdir(at->c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    if (!missing.empty())
        State().playerListings.Clear();
    return fs::is_directory(folder, error);
}

} // namespace bc::platform::files
