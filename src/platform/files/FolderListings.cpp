/*
 * Looks names up in real folders without regard to ASCII case, caching both the folder listings
 * and the folders that component paths resolve to. List reads one folder's entries into buckets by
 * folded name, setting deletion marks apart when asked. Find looks a name up in the cached listing
 * and, when allowed, in a fresh one. ResolveFolders walks the components from the root through
 * Find and remembers the result by the components as spelt. Forget and Clear drop listings
 * together with every resolved folder, since any of those may run through them.
 */
#include "platform/files/FolderListings.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace bc::platform {

// Only ASCII letters are folded; other bytes, such as those of UTF-8 names, must match exactly.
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
    // The four-iterator form makes texts of different lengths unequal instead of reading past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    joined = folder;
    // "game" and "a" give "game/a", while "/" and "a" give "/a" with no doubled slash.
    if (joined.empty() || joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

const Listing* FolderListings::List(const std::string& folder, bool fresh)
{
    // A fresh look replaces whatever was kept, a remembered failure included.
    if (!fresh) {
        auto cached = m_listings.find(folder);
        if (cached != m_listings.end())
            return cached->second ? &*cached->second : nullptr;
    }
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    if (error) {
        // Remembered, so that a folder missing from the player's folder costs
        // one look, not one per file read.
        m_listings[folder] = std::nullopt;
        return nullptr;
    }
    Listing listing;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        // A mark is kept out of byFolded, so it never resolves as a file; ".deleted.Map.txt" goes
        // into deleted under "map.txt". A name that is only the prefix stays an ordinary entry.
        if (m_marks == Marks::Read && name.size() > DeletedMarkPrefix.size() && name.starts_with(DeletedMarkPrefix)) {
            listing.deleted[Folded(std::string_view(name).substr(DeletedMarkPrefix.size()))].push_back(name);
            continue;
        }
        std::error_code linkError;
        // On an error either test counts as false. is_directory follows links, so a link to a
        // folder lands in both sets.
        if (entry.is_symlink(linkError))
            listing.links.insert(name);
        if (entry.is_directory(linkError))
            listing.folders.insert(name);
        listing.byFolded[Folded(name)].push_back(std::move(name));
    }
    // Sorting makes the first match for a mixed-case look-up the same on every listing.
    for (auto& [folded, names] : listing.byFolded)
        std::sort(names.begin(), names.end());
    return &*(m_listings[folder] = std::move(listing));
}

std::optional<Entry> FolderListings::Find(const std::string& folder, std::string_view name, OnMiss onMiss)
{
    m_folded.assign(name);
    std::transform(m_folded.begin(), m_folded.end(), m_folded.begin(), FoldAscii);
    for (bool fresh : { false, true }) {
        // TrustCache tries only the cached listing and never lists again.
        if (fresh && onMiss == OnMiss::TrustCache)
            break;
        const Listing* listing = List(folder, fresh);
        if (!listing)
            continue;
        auto bucket = listing->byFolded.find(m_folded);
        if (bucket == listing->byFolded.end())
            continue;
        const std::vector<std::string>& names = bucket->second;
        auto exact = std::find(names.begin(), names.end(), name);
        // Example: with "Map.txt" and "map.txt" in the folder, "MAP.TXT" gives "Map.txt", the
        // first sorted, and "map.txt" gives itself.
        const std::string& found = exact != names.end() ? *exact : names.front();
        return Entry { found, listing->links.contains(found), listing->folders.contains(found) };
    }
    return std::nullopt;
}

const Resolved* FolderListings::ResolveFolders(const std::string& root, const Components& components,
    std::size_t count, OnMiss onMiss)
{
    // The key is the spelling as given, so "Maps/x" and "maps/x" are remembered apart.
    m_key.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            m_key += '/';
        m_key += components[i];
    }
    if (auto known = m_folders.find(m_key); known != m_folders.end())
        return known->second ? &*known->second : nullptr;
    // With count 0 the root itself is the result, counted as a folder.
    Resolved resolved { root, false, true };
    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Entry> entry = Find(resolved.real, components[i], onMiss);
        if (!entry || !entry->folder) {
            // A folder that appears behind the game's back is found at the next look.
            if (onMiss == OnMiss::TrustCache)
                m_folders.emplace(m_key, std::nullopt);
            return nullptr;
        }
        resolved.real = JoinPath(resolved.real, entry->name);
        resolved.throughLink |= entry->link;
    }
    return &*m_folders.emplace(m_key, std::move(resolved)).first->second;
}

void FolderListings::Forget(const std::string& folder)
{
    m_listings.erase(folder);
    // Every resolved folder is dropped, since any of them may run through the forgotten folder.
    m_folders.clear();
}

void FolderListings::Clear()
{
    m_listings.clear();
    m_folders.clear();
}

} // namespace bc::platform
