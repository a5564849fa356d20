#include "platform/files/FileCache.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace bc::platform {
namespace {

using Nanoseconds = std::int64_t;

// How long before a read a file's times must lie for the copy read to be
// trusted later on. A write within the same tick of the file system's clock
// leaves the times as they were: the modified time ticks every two seconds on
// FAT, the changed time comes from the kernel's clock (a few milliseconds a
// tick), and tools that copy a file may put its old modified time back.
constexpr Nanoseconds kModifiedAge = 3'000'000'000;
constexpr Nanoseconds kChangedAge = 100'000'000;

Nanoseconds ToNanoseconds(const timespec& time)
{
    return Nanoseconds { time.tv_sec } * 1'000'000'000 + time.tv_nsec;
}

Nanoseconds Now()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return ToNanoseconds(now);
}

FileVersion VersionOf(const struct stat& info)
{
    return { std::uint64_t { info.st_dev }, std::uint64_t { info.st_ino }, std::int64_t { info.st_size },
        ToNanoseconds(info.st_mtim), ToNanoseconds(info.st_ctim) };
}

struct CachedFile {
    std::string realPath;
    FileVersion version;
    std::shared_ptr<const std::string> bytes;
    std::uint64_t resolutions = 0; // the listings under which the game path led to realPath
    std::uint64_t lastUse = 0;
};

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view> {}(text); }
};

// By the game path as the game named the file.
using CachedFiles = std::unordered_map<std::string, CachedFile, TextHash, std::equal_to<>>;

struct Cache {
    CachedFiles files;
    std::size_t bytes = 0;
    std::uint64_t resolutions = 1; // counts changes of the listings
    std::uint64_t uses = 0;
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

void Forget(Cache& cache, CachedFiles::iterator file)
{
    cache.bytes -= file->second.bytes->size();
    cache.files.erase(file);
}

// Forgets the files used longest ago until a quarter of the room is free, so
// that files read one after another do not each search for the oldest.
void MakeRoom(Cache& cache)
{
    if (cache.bytes <= kFileCacheBytes)
        return;
    std::vector<CachedFiles::iterator> byUse;
    byUse.reserve(cache.files.size());
    for (auto file = cache.files.begin(); file != cache.files.end(); ++file)
        byUse.push_back(file);
    std::sort(byUse.begin(), byUse.end(),
        [](CachedFiles::iterator a, CachedFiles::iterator b) { return a->second.lastUse < b->second.lastUse; });
    for (CachedFiles::iterator file : byUse) {
        if (cache.bytes <= kFileCacheBytes / 4 * 3)
            break;
        Forget(cache, file);
    }
}

bool SameFile(const std::string& realPath, const FileVersion& version)
{
    struct stat info {};
    return ::stat(realPath.c_str(), &info) == 0 && VersionOf(info) == version;
}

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

// The whole file; version is set when the bytes are exactly the regular file
// that the status query described.
std::optional<std::string> ReadWhole(const std::string& realPath, std::optional<FileVersion>& version)
{
    version.reset();
    const int fd = ::open(realPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    struct stat info {};
    bool atEnd = false;
    bool ok = true;
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (regular && info.st_size > 0) {
        // The size is known: read it in one go, without a last read to find the end.
        ok = ReadInto(fd, bytes, static_cast<std::size_t>(info.st_size), atEnd);
    } else {
        while (ok && !atEnd)
            ok = ReadInto(fd, bytes, 16384, atEnd);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    if (regular && bytes.size() == static_cast<std::size_t>(info.st_size))
        version = VersionOf(info);
    return bytes;
}

} // namespace

std::optional<std::string> ReadFileFromDisk(const std::string& realPath)
{
    std::optional<FileVersion> version;
    return ReadWhole(realPath, version);
}

CachedRead FindCachedFile(std::string_view gamePath)
{
    Cache& cache = TheCache();
    auto kept = cache.files.find(gamePath);
    if (kept == cache.files.end() || kept->second.resolutions != cache.resolutions)
        return {};
    CachedFile& file = kept->second;
    if (!SameFile(file.realPath, file.version)) {
        Forget(cache, kept);
        return {};
    }
    file.lastUse = ++cache.uses;
    return { file.bytes, &file.realPath };
}

CachedRead ReadFileCached(std::string_view gamePath, const std::string& realPath, Keep keep)
{
    Cache& cache = TheCache();
    if (auto kept = cache.files.find(gamePath); kept != cache.files.end()) {
        CachedFile& file = kept->second;
        if (keep == Keep::Allowed && file.realPath == realPath && SameFile(realPath, file.version)) {
            file.resolutions = cache.resolutions;
            file.lastUse = ++cache.uses;
            return { file.bytes, &file.realPath };
        }
        Forget(cache, kept);
    }
    // Taken before the read: a write after it gets a later time than this.
    const Nanoseconds readAt = Now();
    std::optional<FileVersion> version;
    std::optional<std::string> bytes = ReadWhole(realPath, version);
    if (!bytes)
        return { nullptr, &realPath };
    auto shared = std::make_shared<const std::string>(std::move(*bytes));
    if (keep == Keep::Never || !version || shared->size() > kFileCacheFileBytes
        || version->modified >= readAt - kModifiedAge || version->changed >= readAt - kChangedAge)
        return { shared, &realPath };
    auto file = cache.files.try_emplace(std::string(gamePath)).first;
    file->second = CachedFile { realPath, *version, shared, cache.resolutions, ++cache.uses };
    cache.bytes += shared->size();
    MakeRoom(cache);
    return { shared, &realPath };
}

std::optional<FileVersion> SettledFileVersion(const std::string& realPath)
{
    const Nanoseconds now = Now();
    struct stat info {};
    if (::stat(realPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    FileVersion version = VersionOf(info);
    if (version.modified >= now - kModifiedAge || version.changed >= now - kChangedAge)
        return std::nullopt;
    return version;
}

void ForgetCachedResolutions()
{
    ++TheCache().resolutions;
}

void ForgetCachedFile(const std::string& realPath)
{
    Cache& cache = TheCache();
    for (auto file = cache.files.begin(); file != cache.files.end();) {
        if (file->second.realPath == realPath) {
            cache.bytes -= file->second.bytes->size();
            file = cache.files.erase(file);
        } else {
            ++file;
        }
    }
}

void ForgetCachedFiles()
{
    Cache& cache = TheCache();
    cache.files.clear();
    cache.bytes = 0;
}

FileCacheUse CachedFileUse()
{
    const Cache& cache = TheCache();
    return { cache.files.size(), cache.bytes };
}

} // namespace bc::platform
