#pragma once
// A named lock shared by every process of the user: a lock file in a folder of the user's own
// (the runtime folder $XDG_RUNTIME_DIR, else the cache folder $XDG_CACHE_HOME or ~/.cache, made
// when missing) held with flock. It is tried once, never waited for, and the system drops it when the holding process
// ends, however it ends, so a crashed copy of the program never locks out the next one.
#include <stdexcept>
#include <string>

namespace platform {

// Leaving a lock this object does not hold.
class IllegalLockingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InstanceLock {
public:
    // `name` is one path component: letters, digits, '-', '_' and '.'; anything else raises
    // std::invalid_argument.
    explicit InstanceLock(std::string name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting. False when another holder (another process, or another
    // InstanceLock object of the same name) has it, or when the lock file cannot be opened.
    bool TryEnter();
    // Releases the lock. Raises IllegalLockingException when this object does not hold it.
    void Leave();
    bool IsHeld() const { return mDescriptor >= 0; }

    const std::string& Name() const { return mName; }
    // The lock file used for `name`.
    static std::string LockFilePath(const std::string& name);

private:
    std::string mName;
    int mDescriptor = -1;
};

} // namespace platform
