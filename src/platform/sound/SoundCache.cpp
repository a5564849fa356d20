#include "platform/sound/SoundCache.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <vector>

namespace bc::platform {
namespace {

constexpr std::size_t kMaxEntries = 16;
constexpr std::size_t kMaxBytes = 96u * 1024 * 1024;

struct Entry {
    std::string key;
    std::uintmax_t fileSize = 0;
    std::filesystem::file_time_type modified;
    std::shared_ptr<const SoundPcm> pcm;
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::vector<Entry> entries;
    std::uint64_t uses = 0;

    std::size_t Bytes() const
    {
        std::size_t bytes = 0;
        for (const Entry& entry : entries)
            bytes += entry.pcm->samples.size() * sizeof(std::int16_t);
        return bytes;
    }

    // Drops the least recently used entries over the bounds, never the newest.
    void Trim()
    {
        while (entries.size() > 1 && (entries.size() > kMaxEntries || Bytes() > kMaxBytes)) {
            auto oldest = std::min_element(entries.begin(), entries.end(),
                [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
            entries.erase(oldest);
        }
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
            if (entry.key == key && entry.fileSize == fileSize && entry.modified == modified) {
                entry.lastUse = ++cache.uses;
                return { entry.pcm, {} };
            }
        }
    }
    // Decoding takes a while: it runs unlocked, and two callers racing for the
    // same new file each decode it once.
    DecodedSound decoded = DecodeSoundFile(absolute);
    if (!decoded.pcm)
        return decoded;
    std::lock_guard lock(cache.mutex);
    std::erase_if(cache.entries, [&](const Entry& entry) { return entry.key == key; });
    cache.entries.push_back({ key, fileSize, modified, decoded.pcm, ++cache.uses });
    cache.Trim();
    return decoded;
}

void ClearSoundCache()
{
    std::lock_guard lock(TheCache().mutex);
    TheCache().entries.clear();
}

} // namespace bc::platform
