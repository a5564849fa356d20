#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace bc {

// Watches the handling of one event at a time from a thread of its own, in
// real time. A handler that never returns cannot be stopped from inside, so an
// event that runs past the limit is handed to onHang while it is still
// running; onHang is expected to end the process. Each event is reported once.
class HangGuard {
public:
    using Clock = std::chrono::steady_clock;
    // onHang receives the event's text and how long it has run; it runs on the
    // watching thread.
    using HangHandler = std::function<void(const std::string& event, Clock::duration running)>;

    HangGuard(Clock::duration limit, HangHandler onHang);
    ~HangGuard();
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // An event starts; what names it in a report.
    void Begin(std::string what);
    // The event returned: how long it ran.
    Clock::duration End();

    // One look at the running event as of now (what the watching thread does
    // every few milliseconds); true when it was reported as a hang.
    bool Check(Clock::time_point now);

    Clock::duration Limit() const { return m_limit; }

private:
    void Watch();

    const Clock::duration m_limit;
    HangHandler m_onHang;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    bool m_running = false;
    bool m_reported = false;
    Clock::time_point m_start;
    std::string m_event;
    std::thread m_watcher;
};

} // namespace bc
