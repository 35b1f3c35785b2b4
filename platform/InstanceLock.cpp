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
    namespace fs = std::filesystem;
    const auto absolute = [](const char* folder) { return folder && *folder && fs::path(folder).is_absolute(); };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (absolute(runtime) && fs::is_directory(runtime))
        return (fs::path(runtime) / (name + ".lock")).string();
    // Without a runtime folder the lock lives in the user's own cache folder, which no other user
    // can write: a lock file another user left in the shared temporary folder under this name
    // (held, or not readable) would keep the program from starting.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); absolute(cache))
        return (fs::path(cache) / (name + ".lock")).string();
    if (const char* home = std::getenv("HOME"); absolute(home))
        return (fs::path(home) / ".cache" / (name + ".lock")).string();
    // No home either: the shared temporary folder, the user id in the name keeping one user's
    // lock from refusing another user's program.
    return (fs::temp_directory_path() / (name + "-" + std::to_string(::getuid()) + ".lock")).string();
}

bool InstanceLock::TryEnter() {
    if (mDescriptor >= 0)
        return true;
    const std::filesystem::path path = LockFilePath(mName);
    // A cache folder not made yet is made, for this user alone.
    if (std::error_code error; !std::filesystem::exists(path.parent_path(), error)) {
        std::filesystem::create_directories(path.parent_path(), error);
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
    }
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
