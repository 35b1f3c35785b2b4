#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

bool IsSingleComponent(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '_' || c == '.';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

InstanceLock::InstanceLock(std::string name) : mName(std::move(name)) {
    if (!IsSingleComponent(mName))
        throw std::invalid_argument("Not a lock name: " + mName);
}

InstanceLock::~InstanceLock() {
    if (mDescriptor >= 0)
        ::close(mDescriptor);
}

std::string InstanceLock::LockFilePath(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::is_directory(runtime))
        return (std::filesystem::path(runtime) / (name + ".lock")).string();
    // The temporary folder is shared by all users: the user id keeps one user's lock from
    // refusing another user's program.
    return (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getuid()) + ".lock"))
        .string();
}

bool InstanceLock::TryEnter() {
    if (mDescriptor >= 0)
        return true;
    const int descriptor =
        ::open(LockFilePath(mName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return false;
    // Each object opens the file for itself, so two objects of one process exclude each other
    // as two processes do.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    mDescriptor = descriptor;
    return true;
}

void InstanceLock::Leave() {
    if (mDescriptor < 0)
        throw IllegalLockingException("The lock " + mName + " is not held");
    ::flock(mDescriptor, LOCK_UN);
    ::close(mDescriptor);
    mDescriptor = -1;
}

} // namespace platform
