/*
 * Caches folder listings by path and finds names in them without regard to ASCII case. List reads
 * a folder once and keeps the listing, or a remembered failure, until Forget, Clear or a fresh
 * read replaces it. Find looks in the cached listing first and, unless told to trust the cache, in
 * a fresh one when the name is missing.
 */
#include "platform/FolderListings.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace bc::platform {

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

const Listing* FolderListings::List(const fs::path& folder, bool fresh)
{
    const std::string key = folder.string();
    if (!fresh) {
        auto cached = m_listings.find(key);
        if (cached != m_listings.end())
            return cached->second ? &*cached->second : nullptr;
    }
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        // Remembered, so that a folder missing from the player's folder costs
        // one look, not one per file read.
        m_listings[key] = std::nullopt;
        return nullptr;
    }
    Listing listing;
    for (const fs::directory_entry& entry : entries) {
        std::string name = entry.path().filename().string();
        std::error_code linkError;
        // With marks read, an entry whose name is DeletedMarkPrefix followed by more text is filed
        // in deleted under the folded rest, for example the prefix plus "A.txt" under "a.txt", and
        // is kept out of byFolded.
        if (m_marks == Marks::Read && name.size() > DeletedMarkPrefix.size() && name.starts_with(DeletedMarkPrefix)) {
            listing.deleted[Folded(std::string_view(name).substr(DeletedMarkPrefix.size()))].push_back(name);
            continue;
        }
        if (entry.is_symlink(linkError))
            listing.links.insert(name);
        else if (entry.is_directory(linkError))
            listing.folders.insert(name);
        listing.byFolded[Folded(name)].push_back(std::move(name));
    }
    // Sorting each bucket makes names.front() in Find the same choice every time among names that
    // differ only in case.
    for (auto& [folded, names] : listing.byFolded)
        std::sort(names.begin(), names.end());
    return &*(m_listings[key] = std::move(listing));
}

std::optional<Entry> FolderListings::Find(const fs::path& folder, std::string_view name, OnMiss onMiss)
{
    const std::string folded = Folded(name);
    // A folder remembered as missing is also read again on the fresh pass, unless TrustCache is
    // given.
    for (bool fresh : { false, true }) {
        if (fresh && onMiss == OnMiss::TrustCache)
            break;
        const Listing* listing = List(folder, fresh);
        if (!listing)
            continue;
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

void FolderListings::Forget(const fs::path& folder)
{
    m_listings.erase(folder.string());
}

void FolderListings::Clear()
{
    m_listings.clear();
}

} // namespace bc::platform
