/*
 * Carries out the game's file operations by game path: reads, atomic writes, appends, deletes,
 * copies and folder listings, on top of the path resolution in the files namespace and the file
 * cache. Each operation first splits and resolves the game path. Reads try a ring of recently read
 * files while a GameFileReadScope lives, then the file cache, then the disk, and report each real
 * path read to the single observer. Every change forgets the written folder's listing, all cached
 * resolutions and the kept files, so later reads resolve again. When the player's files live
 * beside a read-only game folder, writes go to the player's folder and deleting one of the game's
 * files leaves a mark there.
 */
#include "platform/files/GameFolder.h"

#include "platform/files/FileCache.h"
#include "platform/files/GameFolderPaths.h"
#include "platform/files/UserFolders.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace bc::platform {

using files::PlayerLookup;
using files::Report;
using files::State;

namespace {

// Holds the folder given to SetDataDirectory. When it is empty, ChoosePlayerFolder decides by
// whether the game folder can be written.
std::optional<fs::path>& DataDirectory()
{
    static std::optional<fs::path> folder;
    return folder;
}

// The files read last while a GameFileReadScope lives, by the game path as
// given: files are shared by neighbours (frames of one object, objects listed
// one after another), so a few recent ones cover them.
struct KeptFiles {
    // One kept read. The game path is compared exactly as the caller spelled it, so the same file
    // named with other letter case or other separators takes another slot and is read again.
    struct File {
        std::string gamePath;
        std::shared_ptr<const std::string> bytes;
    };
    // The number of GameFileReadScope objects alive. Files are kept and served from the ring only
    // while this is above zero.
    int readScopes = 0;
    // A ring of 16 slots, so the seventeenth file kept overwrites the oldest one.
    std::array<File, 16> files;
    // The slot that the next kept file goes into; after slot 15 it wraps back to 0.
    std::size_t next = 0;
};

KeptFiles& Kept()
{
    static KeptFiles kept;
    return kept;
}

// Files may have come or gone: what was found through the listings is found again.
void ForgetKeptFiles()
{
    for (KeptFiles::File& file : Kept().files) {
        file.gamePath.clear();
        // This drops only the ring's hold on the bytes. A caller that still holds the shared
        // pointer keeps them alive.
        file.bytes.reset();
    }
}

// Files larger than this are not kept by a read scope (pictures mostly are).
constexpr std::size_t kKeptFileLimit = 64 * 1024;

// The single observer set by SetGameFileObserver. An empty function means nobody listens.
GameFileObserver& Observer()
{
    static GameFileObserver observer;
    return observer;
}

void Observe(const std::string& real, FileAccess access)
{
    // The cache entry is dropped even when no observer is set, so a later read of this real path
    // does not return the old bytes.
    if (access == FileAccess::Written)
        ForgetCachedFile(real);
    if (Observer())
        Observer()(fs::path(real), access);
}

// A folder that the game wrote in changed: its listing and what was kept are stale.
void ForgetWrittenFolder(const std::string& folder)
{
    State().WrittenListings().Forget(folder);
    // This call takes no folder, so every cached resolution goes, not only those that passed
    // through this folder.
    ForgetCachedResolutions();
    ForgetKeptFiles();
}

// Short writes advance the view and loop, and a call interrupted by EINTR is retried. Any other
// error returns false, possibly after part of the data was written. Empty bytes return true
// without calling write.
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
void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName)
{
    // Example: for "save.dat" the prefix is ".save.dat.", so a leftover is 10 + 6 = 16 characters
    // long, such as ".save.dat.a1B2c3". Entries that are links or folders are never unlinked.
    FolderListings& listings = State().WrittenListings();
    const Listing* listing = listings.List(folder, false);
    if (!listing)
        return;
    const std::string prefix = "." + fileName + ".";
    // Names are gathered first, and the listing is forgotten only after the loops, because the
    // listing pointer refers into listings.
    std::vector<std::string> stale;
    for (const auto& [folded, names] : listing->byFolded)
        for (const std::string& name : names)
            if (name.size() == prefix.size() + kTemporarySuffix && name.starts_with(prefix)
                && !listing->links.contains(name) && !listing->folders.contains(name))
                stale.push_back(name);
    for (const std::string& name : stale)
        ::unlink(JoinPath(folder, name).c_str());
    // The listing is dropped only when something could have been removed, so the next lookup lists
    // the folder again.
    if (!stale.empty())
        listings.Forget(folder);
}

// Syncing the folder itself makes a rename inside it durable. Returns false when the folder cannot
// be opened or synced; WriteGameFileAtomic ignores this result.
bool SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// For "/g/Info/a.txt" this gives "/g/Info".
std::string ParentOf(const std::string& real)
{
    return fs::path(real).parent_path().string();
}

// For "/g/Info/a.txt" this gives "a.txt".
std::string NameOf(const std::string& real)
{
    return fs::path(real).filename().string();
}

// The file was written. A file written again in the player's folder no longer
// hides as deleted.
void ForgetWrite(const std::string& real)
{
    const std::string folder = ParentOf(real);
    ForgetWrittenFolder(folder);
    Observe(real, FileAccess::Written);
    // With a writable game folder there is no player's folder, so there are no marks to clear.
    if (!State().Beside())
        return;
    FolderListings& listings = State().WrittenListings();
    const Listing* listing = listings.List(folder, false);
    if (!listing)
        return;
    // Marks are found by the folded name of the written file, and each mark name listed under it
    // is unlinked.
    auto marks = listing->deleted.find(Folded(NameOf(real)));
    if (marks == listing->deleted.end())
        return;
    for (const std::string& mark : marks->second)
        ::unlink(JoinPath(folder, mark).c_str());
    // Forgotten after the loop, because marks points into the listing.
    listings.Forget(folder);
}

// Beside a read-only game folder, a file of the game's is hidden by a mark.
bool MarkDeleted(const Components& components, const std::string& gameName, std::string_view gamePath)
{
    // The mark goes where the file would be in the player's folder, under DeletedMarkPrefix
    // followed by the game's spelling of the name. ResolveForWrite makes any folders needed on the
    // way.
    Components markComponents = components;
    const std::string markName = std::string(DeletedMarkPrefix) + gameName;
    markComponents.back() = markName;
    std::optional<std::string> mark = files::ResolveForWrite(markComponents, gamePath);
    if (!mark)
        return false;
    // O_NOFOLLOW makes the open fail on a link at the mark's name instead of creating the link's
    // target. An existing mark is simply opened again.
    int fd = ::open(mark->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The listing is forgotten whether or not the open succeeded, so the next listing sees the
    // folder as it is on disk now.
    ForgetWrittenFolder(ParentOf(*mark));
    if (fd < 0)
        return false;
    ::close(fd);
    Observe(*mark, FileAccess::Written);
    return true;
}

// The names of the regular files that a listing holds.
void AddFiles(const std::string& folder, const Listing& listing, std::vector<std::string>& files)
{
    for (const auto& [folded, names] : listing.byFolded)
        for (const std::string& name : names) {
            // is_regular_file follows links, so a link to a regular file counts, while a dangling
            // link, a folder or an error does not.
            std::error_code error;
            if (fs::is_regular_file(fs::path(JoinPath(folder, name)), error))
                files.push_back(name);
        }
}

// Where the player's files go for a game folder: nothing for the game folder itself.
fs::path ChoosePlayerFolder(const fs::path& canonical)
{
    std::error_code error;
    // A named data folder wins even when the game folder can be written. The one exception is when
    // it resolves to the game folder itself, which gives the empty path.
    if (const std::optional<fs::path>& named = DataDirectory()) {
        fs::path folder = fs::weakly_canonical(fs::absolute(*named, error), error);
        return folder == canonical ? fs::path() : folder;
    }
    // AT_EACCESS checks write access for the effective user. A writable game folder holds the
    // player's files itself, which the empty path stands for.
    if (::faccessat(AT_FDCWD, canonical.c_str(), W_OK, AT_EACCESS) == 0)
        return {};
    std::optional<fs::path> folder = PlayerFolderFor(canonical, ProcessEnvironment());
    if (!folder) {
        std::fprintf(stderr, "[files] %s cannot be written and no home folder is known; nothing will be kept\n",
            canonical.c_str());
        return {};
    }
    // weakly_canonical also resolves a folder that does not exist yet.
    fs::path real = fs::weakly_canonical(*folder, error);
    // Said once per game, not at every new game of a soak run.
    static fs::path told;
    // told keeps only the last game folder announced, so switching back and forth between two
    // folders announces each switch.
    if (told != canonical) {
        std::fprintf(stderr, "[files] %s cannot be written; the player's files are kept in %s\n", canonical.c_str(),
            real.c_str());
        told = canonical;
    }
    return real;
}

} // namespace

void SetGameFileObserver(GameFileObserver observer)
{
    Observer() = std::move(observer);
}

void SetDataDirectory(std::optional<fs::path> folder)
{
    // Takes effect at the next SetGameFolder, which calls ChoosePlayerFolder. The current state
    // keeps its player folder.
    DataDirectory() = std::move(folder);
}

void ClearGameFolder()
{
    // Once the text is empty, SplitGamePath refuses every game path.
    State() = files::FolderState {};
    ForgetKeptFiles();
    ForgetCachedFiles();
}

bool SetGameFolder(const fs::path& folder)
{
    std::error_code error;
    // The canonical path resolves links and must exist. It is the root for the game listings and
    // for link checks.
    fs::path canonical = fs::canonical(folder, error);
    if (error || !fs::is_directory(canonical, error))
        return false;
    // The text keeps the path as the caller reached it, with links unresolved, so that full paths
    // built from GameFolderPath() match it as a prefix.
    fs::path absolute = fs::absolute(folder, error).lexically_normal();
    if (error)
        absolute = canonical;
    std::string text = absolute.string();
    // Example: "/games/x/" becomes "/games/x", while "/" stays "/" because at least one character
    // is kept.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    files::FolderState& state = State();
    // The state is reset before it is filled, so listings of the previous game folder are gone.
    state = files::FolderState {};
    state.text = std::move(text);
    state.player = ChoosePlayerFolder(canonical).string();
    state.canonical = canonical.string();
    ForgetKeptFiles();
    ForgetCachedFiles();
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
    // Not beside: the game folder holds the player's files, given by its canonical path.
    if (!state.Beside())
        return fs::path(state.canonical);
    // The folder is made on demand. If that fails, the result is nothing.
    if (!files::MakeFolders(state.player))
        return std::nullopt;
    return fs::path(state.player);
}

bool HoldsGame(const fs::path& folder)
{
    // A listing set of its own, not the state's, so any folder can be tested without making it the
    // game folder, and marks in it are ignored.
    FolderListings listings(FolderListings::Marks::Ignore);
    const std::string root = folder.string();
    std::optional<Entry> info = listings.Find(root, "Info", OnMiss::TrustCache);
    const std::string infoFolder = info ? JoinPath(root, info->name) : std::string();
    std::optional<Entry> list = info ? listings.Find(infoFolder, "screens.txt", OnMiss::TrustCache) : std::nullopt;
    std::error_code error;
    // screens.txt is looked for inside the real spelling of Info, and it must be a regular file.
    return list && fs::is_regular_file(fs::path(JoinPath(infoFolder, list->name)), error);
}

std::optional<fs::path> ResolveExisting(std::string_view gamePath)
{
    std::optional<Resolved> resolved = files::ResolveExistingEntry(gamePath);
    if (!resolved)
        return std::nullopt;
    // Only files are reported as read; resolving a folder tells the observer nothing.
    if (!resolved->folder)
        Observe(resolved->real, FileAccess::Read);
    return fs::path(std::move(resolved->real));
}

bool GameFileExists(std::string_view gamePath)
{
    std::optional<Resolved> resolved = files::ResolveExistingEntry(gamePath);
    return resolved && !resolved->folder;
}

namespace {

std::optional<std::string> ReadWholeFile(const std::string& real)
{
    std::optional<std::string> bytes = ReadFileFromDisk(real);
    if (bytes)
        Observe(real, FileAccess::Read);
    return bytes;
}

} // namespace

std::optional<std::string> ReadGameFile(std::string_view gamePath)
{
    std::shared_ptr<const std::string> shared = ReadGameFileShared(gamePath);
    if (!shared)
        return std::nullopt;
    // Copies the shared bytes into a string that the caller owns.
    return *shared;
}

std::optional<std::string> ReadGameFileFromDisk(std::string_view gamePath)
{
    std::optional<Resolved> resolved = files::ResolveExistingEntry(gamePath);
    if (!resolved || resolved->folder)
        return std::nullopt;
    // Resolved anew each time and read without the ring or the file cache.
    return ReadWholeFile(resolved->real);
}

std::shared_ptr<const std::string> ReadGameFileShared(std::string_view gamePath)
{
    KeptFiles& kept = Kept();
    // Kept files are served by exact spelling, before the file cache and before any resolution,
    // and without telling the observer.
    if (kept.readScopes > 0)
        for (const KeptFiles::File& file : kept.files)
            if (file.bytes && file.gamePath == gamePath)
                return file.bytes;
    // The file cache is tried by game path first; a hit skips the listings entirely.
    CachedRead read = FindCachedFile(gamePath);
    std::optional<Resolved> resolved; // read.realPath may point into it
    if (!read.bytes) {
        resolved = files::ResolveExistingEntry(gamePath);
        if (!resolved || resolved->folder)
            return nullptr;
        // A file reached through a link is read but not allowed to stay in the file cache.
        read = ReadFileCached(gamePath, resolved->real, resolved->throughLink ? Keep::Never : Keep::Allowed);
        if (!read.bytes)
            return nullptr;
    }
    std::shared_ptr<const std::string> shared = std::move(read.bytes);
    // For a read, Observe does nothing without an observer, so the call is skipped.
    if (Observer())
        Observe(*read.realPath, FileAccess::Read);
    // Only files of up to 64 KiB take a slot. For example, a 70000-byte picture is returned but
    // not kept.
    if (kept.readScopes > 0 && shared->size() <= kKeptFileLimit) {
        KeptFiles::File& slot = kept.files[kept.next];
        // Example: after filling slot 15, next returns to 0, and the oldest kept file is replaced
        // next.
        kept.next = (kept.next + 1) % kept.files.size();
        slot.gamePath.assign(gamePath);
        slot.bytes = shared;
    }
    return shared;
}

GameFileReadScope::GameFileReadScope()
{
    ++Kept().readScopes;
}

GameFileReadScope::~GameFileReadScope()
{
    // Only the end of the outermost scope empties the ring; nested scopes share it.
    if (--Kept().readScopes == 0)
        ForgetKeptFiles();
}

bool WriteGameFileAtomic(std::string_view gamePath, std::string_view bytes)
{
    std::optional<Components> components = files::SplitGamePath(gamePath);
    std::optional<std::string> real = components ? files::ResolveForWrite(*components, gamePath) : std::nullopt;
    if (!real) {
        Report("cannot write", gamePath);
        return false;
    }
    const std::string folder = ParentOf(*real);
    const std::string name = NameOf(*real);
    // This runs before the new temporary file exists, so it can only remove leftovers of earlier
    // writes.
    RemoveStaleTemporaries(folder, name);
    std::string temporaryName(".");
    temporaryName += name;
    temporaryName += '.';
    // mkstemp replaces the trailing XXXXXX in place and creates the file. Making it in the same
    // folder keeps the rename on one file system.
    temporaryName.append(kTemporarySuffix, 'X');
    std::string temporary = JoinPath(folder, temporaryName);
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        Report("cannot create a temporary file for", gamePath);
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    // If stat fails (usually because there is no file yet), the mode is 0644. Masking with 07777
    // keeps the permission, setuid, setgid and sticky bits and drops the file type.
    mode_t mode = ::stat(real->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    // Each step runs only if the one before succeeded. The fsync comes before the rename, so the
    // file's name never points at unwritten data.
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close is always called, and a failing close also fails the write.
    written = (::close(fd) == 0) && written;
    // rename swaps the new file in with one step. On any failure the temporary file is unlinked
    // and the folder's listing forgotten.
    if (!written || ::rename(temporary.c_str(), real->c_str()) != 0) {
        ::unlink(temporary.c_str());
        ForgetWrittenFolder(folder);
        Report("write failed", gamePath);
        return false;
    }
    ForgetWrite(*real);
    // The folder is synced after the rename so that the new name itself survives a crash. Its
    // result does not change the return value.
    SyncFolder(folder);
    return true;
}

bool AppendGameFile(std::string_view gamePath, std::string_view bytes)
{
    std::optional<Components> components = files::SplitGamePath(gamePath);
    // The lookup returns Nothing only when the player has neither a copy nor a deletion mark. With
    // a mark the lookup returns Deleted, so the append starts an empty file, and ForgetWrite then
    // removes the mark.
    if (components && State().Beside() && !components->empty()
        && files::LookInPlayerFolder(*components, gamePath).found == PlayerLookup::Found::Nothing) {
        // The game's own copy is not appended to: the player's copy starts from it.
        if (std::optional<Resolved> theirs = files::ResolveInGame(*components, gamePath); theirs && !theirs->folder) {
            std::optional<std::string> start = ReadGameFile(gamePath);
            // ReadGameFile finds the game's copy because the player has none. The joined bytes are
            // written atomically as the player's new copy.
            return start && WriteGameFileAtomic(gamePath, *start + std::string(bytes));
        }
    }
    std::optional<std::string> real = components ? files::ResolveForWrite(*components, gamePath) : std::nullopt;
    if (!real) {
        Report("cannot append to", gamePath);
        return false;
    }
    // O_APPEND puts each write at the end of the file; O_CREAT with mode 0644 makes a missing
    // file.
    int fd = ::open(real->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        ForgetWrittenFolder(ParentOf(*real));
        Report("cannot append to", gamePath);
        return false;
    }
    // Caches and marks are forgotten once the file is open, before any byte is written, so they go
    // even if the write then fails.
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
    const std::string& root = state.WrittenRoot();
    // Beside a read-only game folder, the written folder is the player's and a cached miss is
    // believed. In the game folder, a miss lists the folder again.
    const OnMiss onMiss = state.Beside() ? OnMiss::TrustCache : OnMiss::ListAgain;

    // The copy in the folder that the game writes.
    if (const Resolved* resolved = listings.ResolveFolders(root, *components, components->size() - 1, onMiss)) {
        // A copy: forgetting the folder's listing below forgets the resolution too.
        const Resolved folder = *resolved;
        if (std::optional<Entry> entry = listings.Find(folder.real, components->back(), onMiss)) {
            // A folder reached through a link must lie inside the root before anything in it is
            // unlinked.
            if (folder.throughLink && !files::StaysInside(folder.real, root, gamePath))
                return false;
            // Unlinking a link removes the link itself, so a link leading out may go.
            const std::string real = JoinPath(folder.real, entry->name);
            std::error_code error;
            // symlink_status does not follow links, so only a real folder is refused. A link to a
            // folder is an entry that unlink removes.
            if (fs::is_directory(fs::symlink_status(fs::path(real), error)))
                return false;
            // ENOENT counts as removed, because the file is gone either way.
            const bool removed = ::unlink(real.c_str()) == 0 || errno == ENOENT;
            // The listing is forgotten and the observer told even when the unlink failed.
            ForgetWrittenFolder(folder.real);
            Observe(real, FileAccess::Written);
            if (!removed) {
                Report("delete failed", gamePath);
                return false;
            }
        }
    }
    // With a writable game folder, the file has no other place to be, so a missing file also gives
    // true.
    if (!state.Beside())
        return true;

    // The game folder's own copy stays, hidden by a mark.
    std::optional<Resolved> theirs = files::ResolveInGame(*components, gamePath);
    if (!theirs)
        return true;
    // A folder of the game's cannot be hidden by a mark, so deleting it fails.
    if (theirs->folder)
        return false;
    if (!MarkDeleted(*components, NameOf(theirs->real), gamePath)) {
        Report("delete failed", gamePath);
        return false;
    }
    return true;
}

bool CopyGameFile(std::string_view fromGamePath, std::string_view toGamePath)
{
    // False when the source cannot be read; otherwise the result is that of the atomic write.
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
    // The game's own files come first, from the game listings. A path that is a file or missing
    // adds none.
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
    // The root has no components, so the player's folder itself stands in as a found folder that
    // is not reached through a link.
    if (components->empty())
        lookup = PlayerLookup { PlayerLookup::Found::Copy, Resolved { state.player, false, true } };
    else
        lookup = files::LookInPlayerFolder(*components, gameFolderPath);
    // Only a player's folder found as a copy is listed. A Refused or Deleted lookup leaves the
    // game's files as they are.
    if (lookup.found == PlayerLookup::Found::Copy && lookup.resolved.folder)
        if (const Listing* listing = state.playerListings.List(lookup.resolved.real, false)) {
            AddFiles(lookup.resolved.real, *listing, mine);
            // Every name in the player's listing, files and folders alike, hides a game file with
            // the same folded name, and so does every deletion mark.
            for (const auto& [folded, names] : listing->byFolded)
                hidden.insert(folded);
            for (const auto& [folded, marks] : listing->deleted)
                hidden.insert(folded);
        }
    // Example: the game holds "a.txt" and "b.txt", and the player holds "a.txt" and a mark for
    // "b.txt". The result is "a.txt" once.
    std::erase_if(files, [&hidden](const std::string& name) { return hidden.contains(Folded(name)); });
    files.insert(files.end(), mine.begin(), mine.end());
    std::sort(files.begin(), files.end());
    return files;
}

void RefreshGameFolderListings()
{
    // Clears both listing sets, then the ring and the file cache, so the next access sees the disk
    // as it is.
    State().gameListings.Clear();
    State().playerListings.Clear();
    ForgetKeptFiles();
    ForgetCachedFiles();
}

} // namespace bc::platform
