#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace bc::platform {

// Keeps a second copy of the program off the same folder of the player's
// files (the game folder, or the folder beside it). The lock is
// the system's advisory lock on the folder itself, so it leaves no file
// behind, works on a folder the player may only read, and is let go by the
// system when the process ends in any way, killed or not.
class InstanceLock {
public:
    enum class Outcome {
        Acquired,     // this process now holds the folder
        HeldElsewhere, // another process holds it
        Unavailable,  // the folder cannot be locked here; the program goes on unguarded
    };

    // Tries once, without waiting. The lock holds until the object is destroyed.
    static std::unique_ptr<InstanceLock> TryAcquire(const std::filesystem::path& folder, Outcome& outcome,
        std::string& error);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int descriptor) : m_descriptor(descriptor) { }
    int m_descriptor;
};

} // namespace bc::platform
