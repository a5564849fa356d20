#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Cached listings of real folders, looked up without regard to letter case: the
// piece of the game folder's files that turns a game path component into the
// name it has on disk. Only the file layer uses it.
namespace bc::platform {

char FoldAscii(char c);
std::string Folded(std::string_view text);
bool EqualsFolded(std::string_view a, std::string_view b);
// The real folder's path and a name in it, with one "/" between.
std::string JoinPath(std::string_view folder, std::string_view name);

// One folder's entries, looked up by their case-folded names. Names that
// differ only in case share a bucket, kept in sorted order.
struct Listing {
    std::unordered_map<std::string, std::vector<std::string>> byFolded;
    // Entries that are symbolic links: only paths through them need the
    // (costly) check that they stay inside their root.
    std::unordered_set<std::string> links;
    // Entries that are folders, or links to folders.
    std::unordered_set<std::string> folders;
    // Files marked as deleted (see DeletedMarkPrefix), by folded name, with the
    // marks' own names. Only listings that read marks have any.
    std::unordered_map<std::string, std::vector<std::string>> deleted;
};

struct Entry {
    std::string name;
    bool link = false;
    bool folder = false;
};

// A real path found through the listings.
struct Resolved {
    std::string real;
    bool throughLink = false; // a component on the way is a symbolic link
    bool folder = true;       // the last component is a folder (the root itself when none)
};

// A game path's components below the root, as spelt.
using Components = std::vector<std::string_view>;

// Whether a name missing from a cached listing is worth a fresh look: files
// appear in the game folder behind the game's back, but in a folder that only
// the game writes they do not.
enum class OnMiss { ListAgain, TrustCache };

// A file whose name is this prefix followed by a file's name marks that file
// as deleted: the player's folder beside a game folder that cannot be written
// hides the game's own copy that way.
inline constexpr std::string_view DeletedMarkPrefix = ".deleted.";

// The listings of the folders below one root (the game folder, or the player's
// folder).
class FolderListings {
public:
    enum class Marks { Read, Ignore };
    explicit FolderListings(Marks marks) : m_marks(marks) { }

    // The folder's listing, fresh or cached; null when it cannot be listed
    // (a folder that does not exist is remembered as such).
    const Listing* List(const std::string& folder, bool fresh);
    // The real name of an entry of the folder: the exact spelling when present,
    // else the first that matches without regard to case.
    std::optional<Entry> Find(const std::string& folder, std::string_view name, OnMiss onMiss);
    // The folder that the first count components name below the root,
    // remembered by their spelling (the files of one folder are mostly read
    // one after another) until a listing is forgotten; null when one is
    // missing or not a folder. A folder found missing is remembered too when
    // the cache is trusted.
    const Resolved* ResolveFolders(const std::string& root, const Components& components, std::size_t count,
        OnMiss onMiss);
    void Forget(const std::string& folder);
    void Clear();

private:
    Marks m_marks;
    std::unordered_map<std::string, std::optional<Listing>> m_listings; // by real folder path
    // By the components as spelt, joined with "/": an exact spelling picks its
    // own folder where names differ only in case.
    std::unordered_map<std::string, std::optional<Resolved>> m_folders;
    // Kept from one look-up to the next, so that long names cost no allocation.
    std::string m_folded;
    std::string m_key;
};

} // namespace bc::platform
