#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bc::platform {

// Tells the main loop which files of a folder tree changed on disk (written,
// created, moved in or out, deleted), through the system's change
// notification: while nothing changes nothing runs, no folder is read again
// and the loop sleeps as it does without a watcher. A helper thread waits on
// the notification and only wakes the loop; the report itself, and whatever
// the game does about it, runs on the main thread between the loop's events.
// Changes that follow each other within a short quiet time (an editor that
// writes a file in several steps) come as one report.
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
