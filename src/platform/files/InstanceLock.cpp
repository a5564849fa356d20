/*
 * Takes the system's exclusive advisory lock on a folder, trying once without waiting, and hands
 * the open descriptor to an InstanceLock, whose destructor closes it and so lets the lock go. The
 * outcome is set on every path; error is filled only on Unavailable, and both failures return
 * null.
 */
#include "platform/files/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace bc::platform {

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const std::filesystem::path& folder, Outcome& outcome,
    std::string& error)
{
    // Close-on-exec: a web browser started from the game must not keep the
    // folder locked after the game has ended.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        outcome = Outcome::Unavailable;
        error = std::string("cannot open the folder of the player's files to lock it: ") + std::strerror(errno);
        return nullptr;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved before close, which may overwrite it.
        const int reason = errno;
        ::close(descriptor);
        if (reason == EWOULDBLOCK) {
            outcome = Outcome::HeldElsewhere;
            return nullptr;
        }
        outcome = Outcome::Unavailable;
        error = std::string("cannot lock the folder of the player's files: ") + std::strerror(reason);
        return nullptr;
    }
    outcome = Outcome::Acquired;
    return std::unique_ptr<InstanceLock>(new InstanceLock(descriptor));
}

InstanceLock::~InstanceLock()
{
    ::close(m_descriptor);
}

} // namespace bc::platform
