/*
 * Runs a watcher thread that checks, every tenth of the limit, whether the event marked by Begin
 * has outlived the limit, and if so hands it to the hang handler once. Begin, End, Check, Watch
 * and the destructor all share one mutex. Begin clears the reported flag, End clears the running
 * flag, and the destructor sets the stop flag, wakes the watcher and joins it.
 */
#include "harness/HangGuard.h"

#include <algorithm>

namespace bc {

HangGuard::HangGuard(Clock::duration limit, HangHandler onHang)
    : m_limit(limit), m_onHang(std::move(onHang))
{
    // The thread is started in the body, after every member it reads has been initialised.
    m_watcher = std::thread([this] { Watch(); });
}

HangGuard::~HangGuard()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_watcher.join();
}

void HangGuard::Begin(std::string what)
{
    std::lock_guard lock(m_mutex);
    m_event = std::move(what);
    m_start = Clock::now();
    m_running = true;
    m_reported = false;
}

HangGuard::Clock::duration HangGuard::End()
{
    std::lock_guard lock(m_mutex);
    m_running = false;
    return Clock::now() - m_start;
}

bool HangGuard::Check(Clock::time_point now)
{
    std::string event;
    Clock::duration running {};
    {
        std::lock_guard lock(m_mutex);
        // The test is strictly greater than the limit: with a 2 s limit, an event that has run
        // exactly 2 s is not yet a hang.
        if (!m_running || m_reported || now - m_start <= m_limit)
            return false;
        m_reported = true;
        event = m_event;
        running = now - m_start;
    }
    // Outside the lock: the handler usually ends the process.
    m_onHang(event, running);
    return true;
}

void HangGuard::Watch()
{
    // A tenth of the limit between looks keeps the report close to the limit
    // without waking often.
    const Clock::duration interval = std::max<Clock::duration>(m_limit / 10, std::chrono::milliseconds(1));
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // A timeout and a notify both wake the thread here, and the stop flag decides which one it
        // was.
        m_wake.wait_for(lock, interval);
        if (m_stopping)
            break;
        // Check locks the same non-recursive mutex itself, so it has to be released here or the
        // watcher would deadlock.
        lock.unlock();
        Check(Clock::now());
        lock.lock();
    }
}

} // namespace bc
