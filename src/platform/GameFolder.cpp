#include "platform/GameFolder.h"

#include "platform/GameFolderPaths.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bc::platform {

using files::Components;
using files::PlayerLookup;
using files::Report;
using files::Resolved;
using files::State;

namespace {

std::optional<fs::path>& DataDirectory()
{
    static std::optional<fs::path> folder;
    return folder;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Temporary files of WriteGameFileAtomic are "." + the file's name + "." + six
// characters (mkstemp's).
constexpr std::size_t kTemporarySuffix = 6;

// A write cut short (the process killed between creating its temporary file
// and the rename) leaves the temporary file behind: the next write of the
// same file removes it, so leftovers never pile up.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& fileName)
{
    FolderListings& listings = State().WrittenListings();
    const Listing* listing = listings.List(folder, false);
    if (!listing)
        return;
    const std::string prefix = "." + fileName + ".";
    std::vector<std::string> stale;
    for (const auto& [folded, names] : listing->byFolded)
        for (const std::string& name : names)
            if (name.size() == prefix.size() + kTemporarySuffix && name.starts_with(prefix)
                && !listing->links.contains(name) && !listing->folders.contains(name))
                stale.push_back(name);
    for (const std::string& name : stale)
        ::unlink((folder / name).c_str());
    if (!stale.empty())
        listings.Forget(folder);
}

bool SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A file written again in the player's folder no longer hides as deleted.
void ForgetWrite(const fs::path& real)
{
    const fs::path folder = real.parent_path();
    FolderListings& listings = State().WrittenListings();
    listings.Forget(folder);
    if (!State().Beside())
        return;
    const Listing* listing = listings.List(folder, false);
    if (!listing)
        return;
    auto marks = listing->deleted.find(Folded(real.filename().string()));
    if (marks == listing->deleted.end())
        return;
    for (const std::string& mark : marks->second)
        ::unlink((folder / mark).c_str());
    listings.Forget(folder);
}

// Beside a read-only game folder, a file of the game's is hidden by a mark.
bool MarkDeleted(const Components& components, const std::string& gameName, std::string_view gamePath)
{
    Components markComponents = components;
    const std::string markName = std::string(DeletedMarkPrefix) + gameName;
    markComponents.back() = markName;
    std::optional<fs::path> mark = files::ResolveForWrite(markComponents, gamePath);
    if (!mark)
        return false;
    int fd = ::open(mark->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    State().playerListings.Forget(mark->parent_path());
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The names of the regular files that a listing holds.
void AddFiles(const fs::path& folder, const Listing& listing, std::vector<std::string>& files)
{
    for (const auto& [folded, names] : listing.byFolded)
        for (const std::string& name : names) {
            std::error_code error;
            if (fs::is_regular_file(folder / name, error))
                files.push_back(name);
        }
}

// Where the player's files go for a game folder: nothing for the game folder itself.
fs::path ChoosePlayerFolder(const fs::path& canonical)
{
    std::error_code error;
    if (const std::optional<fs::path>& named = DataDirectory()) {
        fs::path folder = fs::weakly_canonical(fs::absolute(*named, error), error);
        return folder == canonical ? fs::path() : folder;
    }
    if (::faccessat(AT_FDCWD, canonical.c_str(), W_OK, AT_EACCESS) == 0)
        return {};
    std::optional<fs::path> folder = PlayerFolderFor(canonical, ProcessEnvironment());
    if (!folder) {
        std::fprintf(stderr, "[files] %s cannot be written and no home folder is known; nothing will be kept\n",
            canonical.c_str());
        return {};
    }
    fs::path real = fs::weakly_canonical(*folder, error);
    // Said once per game, not at every new game of a soak run.
    static fs::path told;
    if (told != canonical) {
        std::fprintf(stderr, "[files] %s cannot be written; the player's files are kept in %s\n", canonical.c_str(),
            real.c_str());
        told = canonical;
    }
    return real;
}

} // namespace

void SetDataDirectory(std::optional<fs::path> folder)
{
    DataDirectory() = std::move(folder);
}

void ClearGameFolder()
{
    State() = files::FolderState {};
}

bool SetGameFolder(const fs::path& folder)
{
    std::error_code error;
    fs::path canonical = fs::canonical(folder, error);
    if (error || !fs::is_directory(canonical, error))
        return false;
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    if (error)
        absolute = canonical;
    std::string text = absolute.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    files::FolderState& state = State();
    state = files::FolderState {};
    state.text = std::move(text);
    state.player = ChoosePlayerFolder(canonical);
    state.canonical = std::move(canonical);
    return true;
}

const std::string& GameFolderPath()
{
    return State().text;
}

bool PlayerFilesBeside()
{
    return State().Beside();
}

std::optional<fs::path> PlayerFolder()
{
    const files::FolderState& state = State();
    if (state.text.empty())
        return std::nullopt;
    if (!state.Beside())
        return state.canonical;
    if (!files::MakeFolders(state.player))
        return std::nullopt;
    return state.player;
}

bool HoldsGame(const fs::path& folder)
{
    FolderListings listings(FolderListings::Marks::Ignore);
    std::optional<Entry> info = listings.Find(folder, "Info", OnMiss::TrustCache);
    std::optional<Entry> list = info ? listings.Find(folder / info->name, "screens.txt", OnMiss::TrustCache)
                                     : std::nullopt;
    std::error_code error;
    return list && fs::is_regular_file(folder / info->name / list->name, error);
}

std::optional<fs::path> ResolveExisting(std::string_view gamePath)
{
    std::optional<Resolved> resolved = files::ResolveExistingEntry(gamePath);
    if (!resolved)
        return std::nullopt;
    return resolved->real;
}

bool GameFileExists(std::string_view gamePath)
{
    std::optional<Resolved> resolved = files::ResolveExistingEntry(gamePath);
    return resolved && !resolved->folder;
}

std::optional<std::string> ReadGameFile(std::string_view gamePath)
{
    std::optional<Resolved> resolved = files::ResolveExistingEntry(gamePath);
    if (!resolved || resolved->folder)
        return std::nullopt;
    int fd = ::open(resolved->real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    bool failed = false;
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return bytes;
}

bool WriteGameFileAtomic(std::string_view gamePath, std::string_view bytes)
{
    std::optional<Components> components = files::SplitGamePath(gamePath);
    std::optional<fs::path> real = components ? files::ResolveForWrite(*components, gamePath) : std::nullopt;
    if (!real) {
        Report("cannot write", gamePath);
        return false;
    }
    const fs::path folder = real->parent_path();
    RemoveStaleTemporaries(folder, real->filename().string());
    std::string temporaryName(".");
    temporaryName += real->filename().string();
    temporaryName += '.';
    temporaryName.append(kTemporarySuffix, 'X');
    std::string temporary = (folder / temporaryName).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Report("cannot create a temporary file for", gamePath);
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    mode_t mode = ::stat(real->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.c_str(), real->c_str()) != 0) {
        ::unlink(temporary.c_str());
        State().WrittenListings().Forget(folder);
        Report("write failed", gamePath);
        return false;
    }
    ForgetWrite(*real);
    SyncFolder(folder);
    return true;
}

bool AppendGameFile(std::string_view gamePath, std::string_view bytes)
{
    std::optional<Components> components = files::SplitGamePath(gamePath);
    if (components && State().Beside() && !components->empty()
        && files::LookInPlayerFolder(*components, gamePath).found == PlayerLookup::Found::Nothing) {
        // The game's own copy is not appended to: the player's copy starts from it.
        if (std::optional<Resolved> theirs = files::ResolveInGame(*components, gamePath); theirs && !theirs->folder) {
            std::optional<std::string> start = ReadGameFile(gamePath);
            return start && WriteGameFileAtomic(gamePath, *start + std::string(bytes));
        }
    }
    std::optional<fs::path> real = components ? files::ResolveForWrite(*components, gamePath) : std::nullopt;
    if (!real) {
        Report("cannot append to", gamePath);
        return false;
    }
    int fd = ::open(real->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        State().WrittenListings().Forget(real->parent_path());
        Report("cannot append to", gamePath);
        return false;
    }
    ForgetWrite(*real);
    bool written = WriteAll(fd, bytes);
    written = (::close(fd) == 0) && written;
    if (!written)
        Report("append failed", gamePath);
    return written;
}

bool DeleteGameFile(std::string_view gamePath)
{
    std::optional<Components> components = files::SplitGamePath(gamePath);
    if (!components || components->empty())
        return false;
    files::FolderState& state = State();
    FolderListings& listings = state.WrittenListings();
    const fs::path& root = state.Beside() ? state.player : state.canonical;
    const OnMiss onMiss = state.Beside() ? OnMiss::TrustCache : OnMiss::ListAgain;

    // The copy in the folder that the game writes.
    if (std::optional<Resolved> folder = files::ResolveFolders(listings, root, *components, components->size() - 1, onMiss))
        if (std::optional<Entry> entry = listings.Find(folder->real, components->back(), onMiss)) {
            if (folder->throughLink && !files::StaysInside(folder->real, root, gamePath))
                return false;
            // Unlinking a link removes the link itself, so a link leading out may go.
            const fs::path real = folder->real / entry->name;
            std::error_code error;
            if (fs::is_directory(fs::symlink_status(real, error)))
                return false;
            const bool removed = ::unlink(real.c_str()) == 0 || errno == ENOENT;
            listings.Forget(folder->real);
            if (!removed) {
                Report("delete failed", gamePath);
                return false;
            }
        }
    if (!state.Beside())
        return true;

    // The game folder's own copy stays, hidden by a mark.
    std::optional<Resolved> theirs = files::ResolveInGame(*components, gamePath);
    if (!theirs)
        return true;
    if (theirs->folder)
        return false;
    if (!MarkDeleted(*components, theirs->real.filename().string(), gamePath)) {
        Report("delete failed", gamePath);
        return false;
    }
    return true;
}

bool CopyGameFile(std::string_view fromGamePath, std::string_view toGamePath)
{
    std::optional<std::string> bytes = ReadGameFile(fromGamePath);
    return bytes && WriteGameFileAtomic(toGamePath, *bytes);
}

std::vector<std::string> ListGameFolder(std::string_view gameFolderPath)
{
    std::vector<std::string> files;
    std::optional<Components> components = files::SplitGamePath(gameFolderPath);
    if (!components)
        return files;
    files::FolderState& state = State();
    if (std::optional<Resolved> real = files::ResolveInGame(*components, gameFolderPath); real && real->folder)
        if (const Listing* listing = state.gameListings.List(real->real, false))
            AddFiles(real->real, *listing, files);
    if (!state.Beside()) {
        std::sort(files.begin(), files.end());
        return files;
    }

    // The player's files hide the game's of the same name, and so do their marks.
    std::vector<std::string> mine;
    std::set<std::string> hidden;
    PlayerLookup lookup;
    if (components->empty())
        lookup = PlayerLookup { PlayerLookup::Found::Copy, Resolved { state.player, false, true } };
    else
        lookup = files::LookInPlayerFolder(*components, gameFolderPath);
    if (lookup.found == PlayerLookup::Found::Copy && lookup.resolved.folder)
        if (const Listing* listing = state.playerListings.List(lookup.resolved.real, false)) {
            AddFiles(lookup.resolved.real, *listing, mine);
            for (const auto& [folded, names] : listing->byFolded)
                hidden.insert(folded);
            for (const auto& [folded, marks] : listing->deleted)
                hidden.insert(folded);
        }
    std::erase_if(files, [&hidden](const std::string& name) { return hidden.contains(Folded(name)); });
    files.insert(files.end(), mine.begin(), mine.end());
    std::sort(files.begin(), files.end());
    return files;
}

void RefreshGameFolderListings()
{
    State().gameListings.Clear();
    State().playerListings.Clear();
}

} // namespace bc::platform
