#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Small files of the game folder kept in memory from one read to the next, so
// that a screen built again (the hall is entered again and again) costs one
// status query per file instead of finding, opening and reading every file
// once more.
//
// A kept file is given again only while one status query shows it unchanged:
// the same file (device and inode), size, modified time and changed time. A
// file is kept only when those times lie safely in the past when it is read,
// so that a change within the same tick of the file system's clock (two
// seconds on FAT) can never look like the version kept. Files are kept by the
// game path as the game named them, with the real path that it led to; that
// path is looked up again whenever the game folder's listings change. Files
// the game writes or deletes are forgotten at once, and everything is when
// the listings are refreshed (the live reload does it). GameFolder is the one
// user.
namespace bc::platform {

// At most this many bytes are kept, the files used longest ago going first;
// larger files (backgrounds, music) are never kept.
constexpr std::size_t kFileCacheBytes = std::size_t { 8 } << 20;
constexpr std::size_t kFileCacheFileBytes = std::size_t { 256 } << 10;

// The whole file at a real path, read from the disk (never from the cache);
// nothing when it cannot be opened or read.
std::optional<std::string> ReadFileFromDisk(const std::string& realPath);

// A file given by the cache, or read through it.
struct CachedRead {
    std::shared_ptr<const std::string> bytes; // null when not kept, or unreadable
    // Where the game path led (with bytes); valid until the cache is next used.
    const std::string* realPath = nullptr;
};

// The file kept under the game path, when the path still leads where it led
// (no listing changed since) and the file is still as kept; else nothing, and
// the caller looks the path up and calls ReadFileCached.
CachedRead FindCachedFile(std::string_view gamePath);

// The file that the game path leads to, found at realPath: the kept copy when
// the file is still as kept, else read from the disk and kept when it may be
// (never for a path through a symbolic link, which is checked each time it
// is looked up).
enum class Keep { Allowed, Never };
CachedRead ReadFileCached(std::string_view gamePath, const std::string& realPath, Keep keep);

// One version of a file as a status query tells it: a write in place changes
// the size or the times, a file put in its place has another inode.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;

    bool operator==(const FileVersion&) const = default;
};

// The version of the regular file at a real path, when its times lie far
// enough in the past that a later write cannot leave them as they are, so
// that something made from the file now may be given again while the file
// shows the same version; nothing otherwise, or when it cannot be queried.
std::optional<FileVersion> SettledFileVersion(const std::string& realPath);

// The game folder's listings changed: every kept game path is looked up again
// before its file is given.
void ForgetCachedResolutions();
// Forgets the file at the real path (the game wrote or deleted it), or every file.
void ForgetCachedFile(const std::string& realPath);
void ForgetCachedFiles();

struct FileCacheUse {
    std::size_t files = 0;
    std::size_t bytes = 0;
};
// What the cache holds now.
FileCacheUse CachedFileUse();

} // namespace bc::platform
