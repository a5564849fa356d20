#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bc::platform {

// Changed files gathered into one report: it is due once no change has come
// for a quiet time, but never later than a longest delay after its first
// change. Times are milliseconds of a steady clock that the caller reads.
class ChangeBatch {
public:
    static constexpr std::uint64_t kQuietMs = 100;
    static constexpr std::uint64_t kLongestDelayMs = 300;

    // Files that changed at nowMs; none changes nothing.
    void Add(const std::set<std::filesystem::path>& files, std::uint64_t nowMs);
    bool Empty() const { return m_files.empty(); }
    // Milliseconds from nowMs until the report is due, 0 when it is; -1 with nothing gathered.
    int MsUntilDue(std::uint64_t nowMs) const;
    // The files gathered, each once in sorted order; the batch is empty afterwards.
    std::vector<std::filesystem::path> Take();

private:
    std::set<std::filesystem::path> m_files;
    std::uint64_t m_firstChangeMs = 0;
    std::uint64_t m_lastChangeMs = 0;
};

// Tells the main loop which files of a folder tree changed on disk (written,
// created, moved in or out, deleted), through the system's change
// notification: while nothing changes nothing runs, no folder is read again
// and the loop sleeps as it does without a watcher. A helper thread waits on
// the notification and only wakes the loop; the report itself, and whatever
// the game does about it, runs on the main thread between the loop's events.
// Changes that follow each other within a short quiet time (an editor that
// writes a file in several steps) come as one report (ChangeBatch). The files
// already in a folder made while it runs (a folder copied in) count as changed.
class FileWatcher {
public:
    using ChangeHandler = std::function<void(const std::vector<std::filesystem::path>& changedFiles)>;

    // Watches the folder and every folder below it, also folders made later.
    // The handler runs on the main thread from the main loop. The video
    // subsystem (the main loop) must be running. Ready() says whether the
    // system gave a watch.
    FileWatcher(const std::filesystem::path& root, ChangeHandler handler);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    bool Ready() const;
    const std::string& Error() const;

    // Waits up to timeoutMs for a report and hands it to the handler on the
    // calling thread, without the main loop (for tests). False when none came.
    bool WaitAndDeliver(int timeoutMs);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bc::platform
