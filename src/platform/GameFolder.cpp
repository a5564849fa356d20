#include "platform/GameFolder.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace bc::platform {
namespace {

char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Folded(std::string_view text)
{
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    return folded;
}

bool EqualsFolded(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

void ReportFiles(std::string_view what, std::string_view gamePath)
{
    std::fprintf(stderr, "[files] %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
        static_cast<int>(gamePath.size()), gamePath.data());
}

// One folder's entries, looked up by their case-folded names. Names that
// differ only in case share a bucket, kept in sorted order.
struct Listing {
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
    // Entries that are symbolic links: only paths through them need the
    // (costly) check that they stay inside the game folder.
    std::unordered_set<std::string> links;
    std::unordered_set<std::string> folders;
};

// An entry of a listing; the name lives in the listing.
struct Entry {
    std::string_view name;
    bool link = false;
    bool folder = false;
};

struct Resolved {
    std::string real;         // the real path
    bool throughLink = false; // a component on the way is a symbolic link
    bool folder = true;       // the last component is a folder (the game folder itself when none)
};

struct FolderState {
    std::string text;       // the folder as given, made absolute, no trailing separator
    fs::path canonical;     // the real folder, for containment checks
    std::string canonicalText;
    std::unordered_map<std::string, Listing> listings; // by real folder path
    // Folders already resolved, by their components as spelt, joined with
    // "/"; forgotten whenever a listing changes.
    std::unordered_map<std::string, Resolved> folders;
    // The files read last while a GameFileReadScope lives, by the game path
    // as given: files are shared by neighbours (frames of one object, objects
    // listed one after another), so a few recent ones cover them.
    struct KeptFile {
        std::string gamePath;
        std::shared_ptr<const std::string> bytes;
    };
    int readScopes = 0;
    std::array<KeptFile, 16> kept;
    std::size_t nextKept = 0;
};

FolderState& State()
{
    static FolderState state;
    return state;
}

bool IsInside(const fs::path& path, const fs::path& root)
{
    auto [rootEnd, pathAt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

std::string JoinPath(const std::string& folder, std::string_view name)
{
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined = folder;
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

// Files may have come or gone: what was found through the listings is found again.
void ForgetKeptFiles()
{
    for (FolderState::KeptFile& file : State().kept) {
        file.gamePath.clear();
        file.bytes.reset();
    }
}

void ForgetResolutions()
{
    State().folders.clear();
    ForgetKeptFiles();
}

const Listing* ListFolder(const std::string& folder, bool fresh)
{
    auto& listings = State().listings;
    if (!fresh) {
        auto cached = listings.find(folder);
        if (cached != listings.end())
            return &cached->second;
    }
    const std::string& key = folder;
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    if (error) {
        listings.erase(key);
        return nullptr;
    }
    Listing listing;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        std::error_code linkError;
        if (entry.is_symlink(linkError))
            listing.links.insert(name);
        else if (entry.is_directory(linkError))
            listing.folders.insert(name);
        listing.byFolded[Folded(name)].push_back(std::move(name));
    }
    for (auto& [folded, names] : listing.byFolded)
        std::sort(names.begin(), names.end());
    return &(listings[key] = std::move(listing));
}

// The real name of an entry of the folder: the exact spelling when present,
// else the first that matches without regard to case. A name missing from a
// cached listing is looked up once more in a fresh one, because files may
// have appeared behind the game's back.
std::optional<Entry> FindEntry(const std::string& folder, std::string_view name)
{
    // Kept from one look-up to the next, so that long names cost no allocation.
    static std::string folded;
    folded.assign(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    for (bool fresh : { false, true }) {
        const Listing* listing = ListFolder(folder, fresh);
        if (!listing)
            return std::nullopt;
        auto bucket = listing->byFolded.find(folded);
        if (bucket == listing->byFolded.end())
            continue;
        const std::vector<std::string>& names = bucket->second;
        auto exact = std::find(names.begin(), names.end(), name);
        const std::string& found = exact != names.end() ? *exact : names.front();
        return Entry { found, listing->links.contains(found), listing->folders.contains(found) };
    }
    return std::nullopt;
}

void ForgetListing(const std::string& folder)
{
    State().listings.erase(folder);
    ForgetResolutions();
}

// The components of a game path below the game folder, or nothing when the
// path is refused (reported).
std::optional<std::vector<std::string_view>> SplitGamePath(std::string_view gamePath)
{
    const FolderState& state = State();
    if (state.text.empty()) {
        ReportFiles("no game folder set; refused", gamePath);
        return std::nullopt;
    }
    std::string_view rest = gamePath;
    const std::string_view prefix = state.text;
    if (rest.size() >= prefix.size() && EqualsFolded(rest.substr(0, prefix.size()), prefix)
        && (rest.size() == prefix.size() || IsSeparator(rest[prefix.size()]) || prefix.back() == '/'))
        rest.remove_prefix(prefix.size());
    else if (!rest.empty() && rest.front() == '/') {
        ReportFiles("absolute path outside the game folder refused", gamePath);
        return std::nullopt;
    } else if (rest.size() >= 2 && rest[1] == ':') {
        ReportFiles("drive path refused", gamePath);
        return std::nullopt;
    }

    std::vector<std::string_view> components;
    components.reserve(8);
    while (!rest.empty()) {
        std::size_t end = 0;
        while (end < rest.size() && !IsSeparator(rest[end]))
            ++end;
        std::string_view component = rest.substr(0, end);
        rest.remove_prefix(end < rest.size() ? end + 1 : end);
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            ReportFiles("path leaving the game folder refused", gamePath);
            return std::nullopt;
        }
        if (component.find('\0') != std::string_view::npos) {
            ReportFiles("path with a NUL character refused", gamePath);
            return std::nullopt;
        }
        components.push_back(component);
    }
    return components;
}

// Walks the first count components of the path (existing folders, and the
// last component itself when count covers it); nothing when one is missing.
std::optional<Resolved> ResolveComponents(const std::vector<std::string_view>& components, std::size_t count)
{
    Resolved resolved { State().canonicalText, false, true };
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Entry> entry = FindEntry(resolved.real, components[i]);
        if (!entry)
            return std::nullopt;
        resolved.real = JoinPath(resolved.real, entry->name);
        resolved.throughLink |= entry->link;
        resolved.folder = entry->folder;
    }
    return resolved;
}

// The folder that the first count components of a path name, remembered (the
// files of one folder are mostly read one after another); null when one is
// missing or not a folder. Valid until the listings change.
const Resolved* ResolveFolders(const std::vector<std::string_view>& components, std::size_t count)
{
    // Keyed by the spelling as given: an exact spelling picks its own folder
    // where names differ only in case.
    static std::string key;
    key.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            key += '/';
        key += components[i];
    }
    FolderState& state = State();
    if (auto known = state.folders.find(key); known != state.folders.end())
        return &known->second;
    std::optional<Resolved> resolved = ResolveComponents(components, count);
    if (!resolved || !resolved->folder)
        return nullptr;
    return &state.folders.emplace(key, std::move(*resolved)).first->second;
}

// The last component of the path inside the folders that ResolveFolders found.
std::optional<Resolved> ResolveLast(const Resolved& folder, std::string_view last)
{
    std::optional<Entry> entry = FindEntry(folder.real, last);
    if (!entry)
        return std::nullopt;
    return Resolved { JoinPath(folder.real, entry->name), folder.throughLink || entry->link, entry->folder };
}

// True when the path, with every symbolic link followed, stays inside the
// game folder. Reports when it does not.
bool StaysInside(const std::string& real, std::string_view gamePath)
{
    std::error_code error;
    fs::path target = fs::canonical(fs::path(real), error);
    if (error) {
        // A missing file is fine (it is about to be written); a dangling link
        // is not, because writing through it would create its target.
        if (!fs::is_symlink(fs::symlink_status(real, error)))
            return true;
    } else if (IsInside(target, State().canonical)) {
        return true;
    }
    ReportFiles("symbolic link leading out of the game folder refused", gamePath);
    return false;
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
void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName)
{
    const Listing* listing = ListFolder(folder, false);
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
        ::unlink(JoinPath(folder, name).c_str());
    if (!stale.empty())
        ForgetListing(folder);
}

bool SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

void ClearGameFolder()
{
    State() = FolderState {};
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
    FolderState& state = State();
    state.text = std::move(text);
    state.canonicalText = canonical.string();
    state.canonical = std::move(canonical);
    state.listings.clear();
    ForgetResolutions();
    return true;
}

const std::string& GameFolderPath()
{
    return State().text;
}

namespace {

// An existing entry of the game folder. The listing proves it exists unless a
// link is on the way, which is followed and checked.
std::optional<Resolved> ResolveExistingEntry(std::string_view gamePath)
{
    std::optional<std::vector<std::string_view>> components = SplitGamePath(gamePath);
    if (!components)
        return std::nullopt;
    if (components->empty())
        return ResolveComponents(*components, 0);
    const Resolved* folder = ResolveFolders(*components, components->size() - 1);
    if (!folder)
        return std::nullopt;
    std::optional<Resolved> resolved = ResolveLast(*folder, components->back());
    if (!resolved)
        return std::nullopt;
    if (resolved->throughLink) {
        std::error_code error;
        if (!StaysInside(resolved->real, gamePath) || !fs::exists(fs::path(resolved->real), error))
            return std::nullopt;
        resolved->folder = fs::is_directory(fs::path(resolved->real), error);
    }
    return resolved;
}

GameFileObserver& Observer()
{
    static GameFileObserver observer;
    return observer;
}

void Observe(const fs::path& real, FileAccess access)
{
    if (Observer())
        Observer()(real, access);
}

} // namespace

void SetGameFileObserver(GameFileObserver observer)
{
    Observer() = std::move(observer);
}

std::optional<fs::path> ResolveExisting(std::string_view gamePath)
{
    std::optional<Resolved> resolved = ResolveExistingEntry(gamePath);
    if (!resolved)
        return std::nullopt;
    if (!resolved->folder)
        Observe(fs::path(resolved->real), FileAccess::Read);
    return fs::path(resolved->real);
}

std::optional<fs::path> ResolveForWrite(std::string_view gamePath)
{
    std::optional<std::vector<std::string_view>> components = SplitGamePath(gamePath);
    if (!components)
        return std::nullopt;
    if (components->empty()) {
        ReportFiles("the game folder itself is not a file; refused", gamePath);
        return std::nullopt;
    }
    const Resolved* folder = ResolveFolders(*components, components->size() - 1);
    if (!folder || (folder->throughLink && !StaysInside(folder->real, gamePath)))
        return std::nullopt;
    std::string_view last = components->back();
    std::optional<Entry> entry = FindEntry(folder->real, last);
    std::string real = JoinPath(folder->real, entry ? std::string_view(entry->name) : last);
    // The last component may be a link, or a dangling one that writing would create.
    if ((folder->throughLink || !entry || entry->link) && !StaysInside(real, gamePath))
        return std::nullopt;
    return fs::path(std::move(real));
}

bool GameFileExists(std::string_view gamePath)
{
    std::optional<Resolved> resolved = ResolveExistingEntry(gamePath);
    return resolved && !resolved->folder;
}

namespace {

// Reads up to count bytes into the string from its size on; false on an error.
bool ReadInto(int fd, std::string& bytes, std::size_t count, bool& atEnd)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + count);
    std::size_t got = 0;
    atEnd = false;
    while (got < count) {
        const ssize_t now = ::read(fd, bytes.data() + start + got, count - got);
        if (now < 0 && errno == EINTR)
            continue;
        if (now < 0)
            return false;
        if (now == 0) {
            atEnd = true;
            break;
        }
        got += static_cast<std::size_t>(now);
    }
    bytes.resize(start + got);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& real)
{
    int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    struct stat info {};
    bool atEnd = false;
    bool ok = true;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // The size is known: read it in one go, without a last read to find the end.
        ok = ReadInto(fd, bytes, static_cast<std::size_t>(info.st_size), atEnd);
    } else {
        while (ok && !atEnd)
            ok = ReadInto(fd, bytes, 16384, atEnd);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    Observe(fs::path(real), FileAccess::Read);
    return bytes;
}

// Files larger than this are not kept by a read scope (pictures mostly are).
constexpr std::size_t kKeptFileLimit = 64 * 1024;

} // namespace

std::optional<std::string> ReadGameFile(std::string_view gamePath)
{
    if (State().readScopes > 0) {
        std::shared_ptr<const std::string> shared = ReadGameFileShared(gamePath);
        if (!shared)
            return std::nullopt;
        return *shared;
    }
    std::optional<Resolved> resolved = ResolveExistingEntry(gamePath);
    if (!resolved || resolved->folder)
        return std::nullopt;
    return ReadWholeFile(resolved->real);
}

std::shared_ptr<const std::string> ReadGameFileShared(std::string_view gamePath)
{
    FolderState& state = State();
    if (state.readScopes > 0)
        for (const FolderState::KeptFile& file : state.kept)
            if (file.bytes && file.gamePath == gamePath)
                return file.bytes;
    std::optional<Resolved> resolved = ResolveExistingEntry(gamePath);
    if (!resolved || resolved->folder)
        return nullptr;
    std::optional<std::string> bytes = ReadWholeFile(resolved->real);
    if (!bytes)
        return nullptr;
    auto shared = std::make_shared<const std::string>(std::move(*bytes));
    if (state.readScopes > 0 && shared->size() <= kKeptFileLimit) {
        FolderState::KeptFile& slot = state.kept[state.nextKept];
        state.nextKept = (state.nextKept + 1) % state.kept.size();
        slot.gamePath.assign(gamePath);
        slot.bytes = shared;
    }
    return shared;
}

GameFileReadScope::GameFileReadScope()
{
    ++State().readScopes;
}

GameFileReadScope::~GameFileReadScope()
{
    if (--State().readScopes == 0)
        ForgetKeptFiles();
}

bool WriteGameFileAtomic(std::string_view gamePath, std::string_view bytes)
{
    std::optional<fs::path> real = ResolveForWrite(gamePath);
    if (!real) {
        ReportFiles("cannot write", gamePath);
        return false;
    }
    const std::string folder = real->parent_path().string();
    RemoveStaleTemporaries(folder, real->filename().string());
    std::string temporaryName(".");
    temporaryName += real->filename().string();
    temporaryName += '.';
    temporaryName.append(kTemporarySuffix, 'X');
    std::string temporary = JoinPath(folder, temporaryName);
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        ReportFiles("cannot create a temporary file for", gamePath);
        return false;
    }
    // Keep the permissions of the file being replaced; a new file gets the usual ones.
    struct stat old {};
    mode_t mode = ::stat(real->c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool written = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temporary.c_str(), real->c_str()) != 0) {
        ::unlink(temporary.c_str());
        ForgetListing(folder);
        ReportFiles("write failed", gamePath);
        return false;
    }
    ForgetListing(folder);
    SyncFolder(folder);
    Observe(*real, FileAccess::Written);
    return true;
}

bool AppendGameFile(std::string_view gamePath, std::string_view bytes)
{
    std::optional<fs::path> real = ResolveForWrite(gamePath);
    if (!real) {
        ReportFiles("cannot append to", gamePath);
        return false;
    }
    int fd = ::open(real->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    ForgetListing(real->parent_path().string());
    if (fd < 0) {
        ReportFiles("cannot append to", gamePath);
        return false;
    }
    bool written = WriteAll(fd, bytes);
    written = (::close(fd) == 0) && written;
    if (!written)
        ReportFiles("append failed", gamePath);
    Observe(*real, FileAccess::Written);
    return written;
}

bool DeleteGameFile(std::string_view gamePath)
{
    std::optional<std::vector<std::string_view>> components = SplitGamePath(gamePath);
    if (!components || components->empty())
        return false;
    const Resolved* resolved = ResolveFolders(*components, components->size() - 1);
    if (!resolved)
        return true;
    // A copy: forgetting the folder's listing below forgets the resolution too.
    const std::string folder = resolved->real;
    std::optional<Entry> entry = FindEntry(folder, components->back());
    if (!entry)
        return true;
    if (resolved->throughLink && !StaysInside(folder, gamePath))
        return false;
    // Unlinking a link removes the link itself, so a link leading out may go.
    const std::string real = JoinPath(folder, entry->name);
    std::error_code error;
    if (fs::is_directory(fs::symlink_status(fs::path(real), error)))
        return false;
    bool removed = ::unlink(real.c_str()) == 0 || errno == ENOENT;
    ForgetListing(folder);
    Observe(real, FileAccess::Written);
    if (!removed)
        ReportFiles("delete failed", gamePath);
    return removed;
}

bool CopyGameFile(std::string_view fromGamePath, std::string_view toGamePath)
{
    std::optional<std::string> bytes = ReadGameFile(fromGamePath);
    return bytes && WriteGameFileAtomic(toGamePath, *bytes);
}

std::vector<std::string> ListGameFolder(std::string_view gameFolderPath)
{
    std::vector<std::string> files;
    std::optional<fs::path> real = ResolveExisting(gameFolderPath);
    if (!real)
        return files;
    const Listing* listing = ListFolder(real->string(), false);
    if (!listing)
        return files;
    for (const auto& [folded, names] : listing->byFolded)
        for (const std::string& name : names) {
            std::error_code error;
            if (fs::is_regular_file(*real / name, error))
                files.push_back(name);
        }
    std::sort(files.begin(), files.end());
    return files;
}

void RefreshGameFolderListings()
{
    State().listings.clear();
    ForgetResolutions();
}

} // namespace bc::platform
