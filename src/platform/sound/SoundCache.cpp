#include "platform/sound/SoundCache.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <vector>

namespace bc::platform {
namespace {

// Sounds kept after their last player has let them go, for a sound started
// again; a sound some player holds is shared however many there are.
constexpr std::size_t kMaxKeptEntries = 16;
constexpr std::size_t kMaxKeptBytes = 8u * 1024 * 1024;

struct Entry {
    std::string key;
    std::uintmax_t fileSize = 0;
    std::filesystem::file_time_type modified;
    std::weak_ptr<const SoundPcm> shared;
    std::shared_ptr<const SoundPcm> kept; // null once dropped from the kept ones
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t uses = 0;

    // Drops the least recently used of the kept sounds over the bounds, never
    // the newest, and forgets the sounds nobody holds any more.
    void Trim()
    {
        for (;;) {
            std::size_t keptCount = 0;
            std::size_t keptBytes = 0;
            Entry* oldest = nullptr;
            for (Entry& entry : entries) {
                if (!entry.kept)
                    continue;
                ++keptCount;
                keptBytes += entry.kept->samples.size() * sizeof(std::int16_t);
                if (!oldest || entry.lastUse < oldest->lastUse)
                    oldest = &entry;
            }
            if (keptCount <= 1 || (keptCount <= kMaxKeptEntries && keptBytes <= kMaxKeptBytes))
                break;
            oldest->kept.reset();
        }
        std::erase_if(entries, [](const Entry& entry) { return !entry.kept && entry.shared.expired(); });
    }
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

} // namespace

DecodedSound LoadSound(const std::filesystem::path& realPath)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(realPath, error).lexically_normal();
    std::uintmax_t fileSize = std::filesystem::file_size(absolute, error);
    auto modified = error ? std::filesystem::file_time_type() : std::filesystem::last_write_time(absolute, error);
    if (error)
        return DecodeSoundFile(realPath);

    Cache& cache = TheCache();
    std::string key = absolute.string();
    {
        std::lock_guard lock(cache.mutex);
        for (Entry& entry : cache.entries) {
            if (entry.key != key || entry.fileSize != fileSize || entry.modified != modified)
                continue;
            std::shared_ptr<const SoundPcm> pcm = entry.kept ? entry.kept : entry.shared.lock();
            if (!pcm)
                break;
            entry.kept = pcm;
            entry.lastUse = ++cache.uses;
            cache.Trim();
            return { pcm, {} };
        }
    }
    // Decoding takes a while: it runs unlocked, and two callers racing for the
    // same new file each decode it once.
    DecodedSound decoded = DecodeSoundFile(absolute);
    if (!decoded.pcm)
        return decoded;
    std::lock_guard lock(cache.mutex);
    std::erase_if(cache.entries, [&](const Entry& entry) { return entry.key == key; });
    cache.entries.push_back({ key, fileSize, modified, decoded.pcm, decoded.pcm, ++cache.uses });
    cache.Trim();
    return decoded;
}

void ClearSoundCache()
{
    std::lock_guard lock(TheCache().mutex);
    TheCache().entries.clear();
}

} // namespace bc::platform
