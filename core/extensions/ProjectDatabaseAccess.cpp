#include "core/extensions/ProjectDatabaseAccess.h"

#include <mutex>

namespace ProjectDatabaseAccess {
namespace {

struct Access {
    std::mutex mutex;
    DatabaseProvider provider;
    LockProvider lock;
};

Access& State() {
    static Access access;
    return access;
}

} // namespace

void Register(DatabaseProvider projectDb, LockProvider projDbLock) {
    std::lock_guard guard(State().mutex);
    State().provider = std::move(projectDb);
    State().lock = std::move(projDbLock);
}

void Unregister() {
    std::lock_guard guard(State().mutex);
    State().provider = nullptr;
    State().lock = nullptr;
}

std::shared_ptr<platform::SQLiteDatabase> ProjectDb() {
    DatabaseProvider provider;
    {
        std::lock_guard guard(State().mutex);
        provider = State().provider;
    }
    return provider ? provider() : nullptr;
}

SimpleLock& ProjDbLock() {
    LockProvider lock;
    {
        std::lock_guard guard(State().mutex);
        lock = State().lock;
    }
    if (lock)
        return lock();
    static SimpleLock standIn(kLockName);
    return standIn;
}

} // namespace ProjectDatabaseAccess
