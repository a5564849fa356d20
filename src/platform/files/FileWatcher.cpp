/*
 * Watches a folder tree through inotify on a helper thread and hands the changed files to the main
 * thread. The constructor opens an inotify and an eventfd descriptor, watches the tree, registers
 * an SDL event type and then starts Run. Run polls both descriptors and gathers the paths that
 * ReadEvents finds into a ChangeBatch. Once the batch is due, Publish appends its paths to ready
 * under the mutex and pushes at most one SDL event until Take clears posted. HandleSdlEvent or
 * WaitAndDeliver then take the sorted, deduplicated paths and call the handler, and the destructor
 * signals the eventfd to stop the thread before anything is closed.
 */
#include "platform/files/FileWatcher.h"

#include "platform/runtime/SdlEventTarget.h"

#include <SDL.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace bc::platform {
namespace {

// IN_ATTRIB makes a change of permissions or times count as a change, as well as writes,
// creations, moves and deletions.
constexpr std::uint32_t kFileEvents
    = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB;

// The steady clock does not jump when the wall clock is set, so ChangeBatch's quiet time and
// longest delay hold.
std::uint64_t SteadyMs()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

void ChangeBatch::Add(const std::set<std::filesystem::path>& files, std::uint64_t nowMs)
{
    if (files.empty())
        return;
    // Only the first file of a batch sets its start, so the longest delay counts from the first
    // change even while later changes keep the batch open.
    if (m_files.empty())
        m_firstChangeMs = nowMs;
    m_lastChangeMs = nowMs;
    m_files.insert(files.begin(), files.end());
}

int ChangeBatch::MsUntilDue(std::uint64_t nowMs) const
{
    if (m_files.empty())
        return -1;
    // Example: a first change at 1000 and a last at 1250 give min(1350, 1300) = 1300, so a steady
    // stream of changes cannot hold the report back more than 300 ms.
    const std::uint64_t due = std::min(m_lastChangeMs + kQuietMs, m_firstChangeMs + kLongestDelayMs);
    return due > nowMs ? static_cast<int>(due - nowMs) : 0;
}

std::vector<std::filesystem::path> ChangeBatch::Take()
{
    std::vector<std::filesystem::path> files(m_files.begin(), m_files.end());
    m_files.clear();
    return files;
}

struct FileWatcher::Impl final : SdlEventTarget {
    Impl(ChangeHandler changeHandler) : handler(std::move(changeHandler)) { }
    ~Impl();

    bool HandleSdlEvent(const SDL_Event& event) override;
    // Thread side. WatchTree adds the files it finds to found, when given.
    void WatchTree(const std::filesystem::path& folder, bool reportErrors, std::set<std::filesystem::path>* found);
    void Run();
    void ReadEvents(std::set<std::filesystem::path>& collected);
    void Publish(const std::vector<std::filesystem::path>& changed);
    // Main thread side.
    std::vector<std::filesystem::path> Take();

    ChangeHandler handler;
    int inotifyFd = -1;
    int stopFd = -1;
    std::string error;
    std::map<int, std::filesystem::path> folders; // watch descriptor to folder; thread only once running
    std::thread thread;
    Uint32 eventType = static_cast<Uint32>(-1);
    bool registered = false;

    std::mutex mutex;
    std::condition_variable published;
    std::vector<std::filesystem::path> ready; // under mutex
    bool posted = false;                      // under mutex: an SDL event is on its way
};

FileWatcher::Impl::~Impl()
{
    // One write to the eventfd makes stopFd readable in Run's poll. Joining before
    // RemoveSdlEventTarget and the closes keeps the thread from using them once they are gone.
    if (thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(stopFd, &one, sizeof one);
        thread.join();
    }
    if (registered)
        RemoveSdlEventTarget(this);
    if (inotifyFd >= 0)
        ::close(inotifyFd);
    if (stopFd >= 0)
        ::close(stopFd);
}

void FileWatcher::Impl::WatchTree(
    const std::filesystem::path& folder, bool reportErrors, std::set<std::filesystem::path>* found)
{
    // IN_ONLYDIR fails the watch when the path is not a folder, and IN_EXCL_UNLINK stops events
    // for entries already unlinked from it.
    const int wd = inotify_add_watch(inotifyFd, folder.c_str(), kFileEvents | IN_ONLYDIR | IN_EXCL_UNLINK);
    if (wd < 0) {
        // Only before the thread starts: error is not guarded.
        if (reportErrors && error.empty())
            error = "cannot watch " + folder.string() + ": " + std::strerror(errno);
        return;
    }
    // inotify gives the same descriptor for a folder watched twice, so the entry is overwritten,
    // not duplicated.
    folders[wd] = folder;
    // Read after the watch is in place: a file made meanwhile is found here or reported by the system.
    std::error_code failed;
    // Symbolic links are skipped, so the watch never follows a link to a folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (entry.is_symlink(failed))
            continue;
        if (entry.is_directory(failed))
            WatchTree(entry.path(), reportErrors, found);
        else if (found)
            found->insert(entry.path());
    }
}

void FileWatcher::Impl::ReadEvents(std::set<std::filesystem::path>& collected)
{
    // The buffer is aligned so that each record can be read in place. The descriptor is
    // nonblocking, so the loop drains the queue until read returns no more.
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t length = ::read(inotifyFd, buffer, sizeof buffer);
        if (length <= 0)
            return;
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // Each record is the fixed header followed by len bytes of padded name, so the next
            // record starts that far on.
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Too much at once to know what: report every folder watched.
                for (const auto& [wd, folder] : folders)
                    collected.insert(folder);
                continue;
            }
            // IN_IGNORED ends a watch, so its descriptor is dropped; a later watch may reuse the
            // number.
            if (event->mask & IN_IGNORED) {
                folders.erase(event->wd);
                continue;
            }
            auto folder = folders.find(event->wd);
            // Events about a watched folder itself carry no name and are not reported.
            if (folder == folders.end() || event->len == 0)
                continue;
            const std::filesystem::path path = folder->second / event->name;
            // A folder made or moved in gets its own watch at once, and every file already in it
            // is collected, since changes inside it before the watch gave no events.
            if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) {
                // What the folder holds before its watch begins is new too.
                WatchTree(path, false, &collected);
                continue;
            }
            // Only files are reported, never folders themselves.
            if (!(event->mask & IN_ISDIR))
                collected.insert(path);
        }
    }
}

void FileWatcher::Impl::Publish(const std::vector<std::filesystem::path>& changed)
{
    bool push = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ready.insert(ready.end(), changed.begin(), changed.end());
        // An event goes out only when none is pending and an event type was registered. Without
        // one, the paths wait in ready for WaitAndDeliver.
        push = !posted && eventType != static_cast<Uint32>(-1);
        posted = posted || push;
    }
    published.notify_all();
    if (push) {
        SDL_Event event {};
        event.type = eventType;
        // SDL_PushEvent may be called from another thread, so the helper thread wakes the main
        // loop directly.
        SDL_PushEvent(&event);
    }
}

void FileWatcher::Impl::Run()
{
    ChangeBatch batch;
    for (;;) {
        // Nothing gathered: sleep until the system reports.
        const int timeoutMs = batch.MsUntilDue(SteadyMs());
        // A due batch is published before the next poll, so a tree that keeps changing still
        // reports within the longest delay.
        if (timeoutMs == 0) {
            Publish(batch.Take());
            continue;
        }
        pollfd fds[2] = { { inotifyFd, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
        // With an empty batch the timeout is -1 and poll waits without end; otherwise it wakes
        // when the batch falls due.
        const int count = ::poll(fds, 2, timeoutMs);
        // An interrupted poll only loops again; any other error ends the thread.
        if (count < 0 && errno != EINTR)
            return;
        // Any activity on stopFd ends the thread, and a batch not yet published is dropped.
        if (fds[1].revents)
            return;
        if (fds[0].revents & POLLIN) {
            std::set<std::filesystem::path> collected;
            ReadEvents(collected);
            batch.Add(collected, SteadyMs());
        }
    }
}

std::vector<std::filesystem::path> FileWatcher::Impl::Take()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::filesystem::path> taken;
    taken.swap(ready);
    // Clearing posted under the lock lets the next Publish push a fresh event, so paths published
    // meanwhile come with this take or the next.
    posted = false;
    // The same path can arrive in several batches before a take; sorting and unique give each path
    // once.
    std::sort(taken.begin(), taken.end());
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    return taken;
}

bool FileWatcher::Impl::HandleSdlEvent(const SDL_Event& event)
{
    // Returning false leaves events of other types to other targets.
    if (event.type != eventType)
        return false;
    std::vector<std::filesystem::path> changed = Take();
    if (!changed.empty() && handler)
        handler(changed);
    return true;
}

FileWatcher::FileWatcher(const std::filesystem::path& root, ChangeHandler handler)
    : m_impl(std::make_unique<Impl>(std::move(handler)))
{
    Impl& impl = *m_impl;
    // Nonblocking, so ReadEvents can read until the queue is empty.
    impl.inotifyFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    impl.stopFd = eventfd(0, EFD_CLOEXEC);
    if (impl.inotifyFd < 0 || impl.stopFd < 0) {
        impl.error = std::string("the system gives no change notification: ") + std::strerror(errno);
        return;
    }
    impl.WatchTree(root, true, nullptr);
    // No folder watched means even the root failed; no thread starts, so Ready stays false.
    if (impl.folders.empty()) {
        if (impl.error.empty())
            impl.error = "nothing to watch in " + root.string();
        return;
    }
    // Without the video subsystem no event type is registered, and reports come only through
    // WaitAndDeliver.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        impl.eventType = SDL_RegisterEvents(1);
        if (impl.eventType != static_cast<Uint32>(-1)) {
            AddSdlEventTarget(&impl);
            impl.registered = true;
        }
    }
    // The thread starts last, and from here on only the thread touches folders. It holds impl by
    // reference, which stays valid because m_impl owns it until the destructor joins.
    impl.thread = std::thread([&impl] { impl.Run(); });
}

FileWatcher::~FileWatcher() = default;

bool FileWatcher::Ready() const
{
    // True only once the thread was started, which needs both descriptors and a watched root.
    return m_impl->thread.joinable();
}

const std::string& FileWatcher::Error() const
{
    return m_impl->error;
}

bool FileWatcher::WaitAndDeliver(int timeoutMs)
{
    {
        std::unique_lock<std::mutex> lock(m_impl->mutex);
        // Waits for paths in ready, not for an SDL event, so it also works when no event type was
        // registered.
        if (!m_impl->published.wait_for(
                lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_impl->ready.empty(); }))
            return false;
    }
    // Take also clears posted, so an SDL event still on its way later finds ready empty and calls
    // no handler.
    std::vector<std::filesystem::path> changed = m_impl->Take();
    if (m_impl->handler)
        m_impl->handler(changed);
    return true;
}

} // namespace bc::platform
