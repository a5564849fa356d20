#pragma once

#include <cstddef>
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
